/*
 * Turns a JSON answer into a list of device names and paths. parseIconDevices settles the outcome
 * first, then filters the array's elements by type, reading their members through helpers that
 * accept text, numbers and booleans alike. A device that lacks something is left out without
 * spoiling the rest, so one odd entry never makes the whole answer malformed.
 */
#include "setup/IconDevices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <optional>

namespace {

// A member as text; nothing when it is absent, not a plain value, or reads "error".
std::optional<QString> member(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    const QJsonValue value = it.value();
    QString text;
    switch (value.type()) {
    case QJsonValue::String: text = value.toString(); break;
    // A number is compared as text later, so 65280 and "65280" count as the same type.
    case QJsonValue::Double: text = value.toVariant().toString(); break;
    case QJsonValue::Bool: text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false"); break;
    // A null member counts as present with empty text, so memberOr does not go on to the fallback
    // key for it.
    case QJsonValue::Null: break;
    default: return std::nullopt;
    }
    if (text.compare(QStringLiteral("error"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return text;
}

// The fallback is also read when the first key is there but unusable: a "_name" that is a list or
// reads "error" gives way to "name".
std::optional<QString> memberOr(const QJsonObject &object, const QString &key, const QString &fallback)
{
    const std::optional<QString> value = member(object, key);
    return value ? value : member(object, fallback);
}

// "path" is read only when "devicePath" is missing or unusable. With a device path, the partition
// table decides: [3, {"mountpoint": "/media/usb0"}] gives "/media/usb0", an empty list or an
// object gives the device path, and no table gives nothing. If the first partition object has no
// usable mount point, the result is nothing too; later partitions are not tried.
std::optional<QString> keyPathOf(const QJsonObject &device)
{
    const std::optional<QString> devicePath = member(device, QStringLiteral("devicePath"));
    if (!devicePath)
        return member(device, QStringLiteral("path"));
    const auto table = device.constFind(QStringLiteral("partitionTable"));
    if (table == device.constEnd())
        return std::nullopt;
    const QJsonValue partitions = table.value();
    if (partitions.isArray()) {
        // The first partition that is an object names the mount point.
        for (const QJsonValue &partition : partitions.toArray())
            if (partition.isObject())
                return member(partition.toObject(), QStringLiteral("mountpoint"));
        return devicePath;
    }
    if (partitions.isObject())
        return devicePath;
    return std::nullopt; // null, or a value that is no partition table
}

} // namespace

IconDevicesAnswer parseIconDevices(const QByteArray &body)
{
    IconDevicesAnswer answer;
    // The outcome starts as ErrorAnswer, so this return and the one for an "error" member need to
    // set nothing.
    if (body.isEmpty())
        return answer;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        answer.outcome = IconDevicesAnswer::Outcome::Malformed;
        answer.problem = error.errorString() + QStringLiteral(" at ") + QString::number(error.offset);
        return answer;
    }
    // This must come before the array check, which would report the central's error object as
    // malformed.
    if (document.isObject() && document.object().contains(QStringLiteral("error")))
        return answer;
    if (!document.isArray()) {
        answer.outcome = IconDevicesAnswer::Outcome::Malformed;
        answer.problem = QStringLiteral("the answer is not a list of devices");
        return answer;
    }
    answer.outcome = IconDevicesAnswer::Outcome::Devices;
    for (const QJsonValue &element : document.array()) {
        if (!element.isObject())
            continue;
        const QJsonObject device = element.toObject();
        // An empty optional differs from every text, so a device without a type is skipped here as
        // well.
        if (memberOr(device, QStringLiteral("_typ"), QStringLiteral("typ")) != QStringLiteral("65280"))
            continue;
        const std::optional<QString> name = memberOr(device, QStringLiteral("_name"), QStringLiteral("name"));
        const std::optional<QString> keyPath = keyPathOf(device);
        // Both must be present, but either may be empty text.
        if (name && keyPath)
            answer.devices.append({*name, *keyPath});
    }
    return answer;
}
