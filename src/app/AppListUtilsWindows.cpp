/*
 * Reads numbers and ids out of window captions and ties loco and sensor list windows to their
 * slots, entries and reply routes. Captions carry identity: a sensor list entry belongs to the
 * device whose number follows its '#'. The loco routes are derived from the locoWindowSlots held
 * by App, so a slot must change before SyncLocoWindowRoutes copies it. InstallWindowRoutes gives
 * ReplyRoutes a callback that ends in CreateSensorListWindow.
 */
#include "app/App.h"
#include "can/ReplySinks.h"

#include <QRegularExpression>

namespace {

// A number read the way captions are read: from the start of the text up to the first
// character that cannot continue a decimal number; 0 without digits.
qint64 leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // A digit run too long for 64 bits matches the pattern but fails to convert, and counts as 0.
    bool ok = false;
    const qint64 v = m.captured(0).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

// Takes the text between the first two '#', or all after a single one: "List #7" gives "7", "A #7
// #8" gives "7 ".
QString AppListUtils::gmCaptionHashText(const QString &caption)
{
    const qsizetype hash = caption.indexOf(u'#');
    if (hash < 0)
        return {};
    const qsizetype next = caption.indexOf(u'#', hash + 1);
    return next < 0 ? caption.mid(hash + 1) : caption.mid(hash + 1, next - hash - 1);
}

// 0 stands both for "#0" and for no number; callers that must tell them apart check
// gmCaptionHashText too.
qint64 AppListUtils::gmCaptionHashNumber(const QString &caption)
{
    return leadingNumber(gmCaptionHashText(caption));
}

// "Loco (24)" gives 24; without a closing bracket the number is read from the rest of the caption.
qint64 AppListUtils::gmCaptionBracketNumber(const QString &caption)
{
    const qsizetype open = caption.indexOf(u'(');
    if (open < 0)
        return 0;
    const qsizetype close = caption.indexOf(u')', open + 1);
    return leadingNumber(close < 0 ? caption.mid(open + 1) : caption.mid(open + 1, close - open - 1));
}

// "D 0x1A2B x" gives "1A2B". The search is case-sensitive, and the result is not checked for hex
// digits.
QString AppListUtils::gmCaptionZazuD88Uid(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1StringView("0x"));
    if (at < 0)
        return {};
    const qsizetype blank = caption.indexOf(u' ', at + 2);
    return blank < 0 ? caption.mid(at + 2) : caption.mid(at + 2, blank - at - 2);
}

QObject *AppListUtils::GetControlLocoWindow(qint64 uid) const
{
    const LocoWindowSlots &locoSlots = App::get().locoWindowSlots;
    for (qsizetype i = 0; i < locoSlots.count(); ++i) {
        QObject *window = locoSlots.window(i);
        auto *loco = window ? dynamic_cast<LocoWindowSink *>(window) : nullptr;
        if (loco && loco->GetUID() == uid)
            return window;
    }
    return nullptr;
}

// Clearing first drops windows that no longer hold a slot and puts the routes in slot order.
void AppListUtils::SyncLocoWindowRoutes()
{
    const LocoWindowSlots &locoSlots = App::get().locoWindowSlots;
    SinkList<LocoWindowSink> &routes = ReplyRoutes::get().locoWindows;
    routes.clear();
    for (qsizetype i = 0; i < locoSlots.count(); ++i) {
        if (QObject *window = locoSlots.window(i))
            routes.add(window);
    }
}

void AppListUtils::SetControlLocoItemCaption(QObject *window, const QString &name)
{
    LocoWindowSlots &locoSlots = App::get().locoWindowSlots;
    locoSlots.setCaption(locoSlots.indexOf(window), name);
}

// The slot is released before the sync, which would otherwise put a window still held there back
// into the routes.
void AppListUtils::ControlLocoWindowClosed(QObject *window)
{
    LocoWindowSlots &locoSlots = App::get().locoWindowSlots;
    locoSlots.release(locoSlots.indexOf(window));
    ReplyRoutes::get().locoWindows.remove(window);
    SyncLocoWindowRoutes();
}

// The cast crosses from the sink interface to the QObject side of the same object, and gives null
// if there is none.
QObject *AppListUtils::FindSensorListWindow(qint64 deviceId)
{
    KeyboardSink *sink = ReplyRoutes::get().FindSensorListWindow(deviceId);
    return sink ? dynamic_cast<QObject *>(sink) : nullptr;
}

// The window is made first, so a failed or unset factory leaves the entries unchanged.
// NewReportedSensorListWindow has priority over NewSensorListWindow.
QObject *AppListUtils::CreateSensorListWindow(qint64 deviceId)
{
    QObject *window = NewReportedSensorListWindow ? NewReportedSensorListWindow(deviceId)
                      : NewSensorListWindow       ? NewSensorListWindow(deviceId, QString())
                                                  : nullptr;
    if (!window)
        return nullptr;
    SensorListEntries &entries = App::get().sensorListEntries;
    QString title;
    for (qsizetype i = 0; i < entries.count(); ++i) {
        const QString &caption = entries.entries().at(i).caption;
        // The hash text must be non-empty, since a caption without '#' yields 0 and would match
        // device 0.
        if (!caption.isEmpty() && !gmCaptionHashText(caption).isEmpty()
            && gmCaptionHashNumber(caption) == deviceId) {
            entries.setWindow(i, window);
            title = caption;
            break;
        }
    }
    // An empty title means no entry matched, as matched captions are non-empty.
    if (title.isEmpty()) {
        title = deviceId == 0 ? QStringLiteral("Master-CS2 #0")
                              : App::get().LanguageStringSingleListOfSensors()
                                    + QStringLiteral(" #") + QString::number(deviceId);
        entries.setWindow(entries.add(title), window);
    }
    window->setProperty("windowTitle", title);
    return window;
}


void AppListUtils::InstallWindowRoutes()
{
    ReplyRoutes::get().createSensorListWindow = [](qint64 deviceId) {
        return App::get().CreateSensorListWindow(deviceId);
    };
}
