// Reading the storage devices of a CS3 from its "/app/api/devs" answer.
#include "setup/IconDevices.h"

#include <gtest/gtest.h>

namespace {

// Flattens the devices to "name=path" in the order of the answer, so one list comparison checks
// count, order and both fields. An empty list means a well-formed answer without a usable device;
// any other outcome fails here, and the rows are still compared.
QStringList found(const char *json)
{
    const IconDevicesAnswer answer = parseIconDevices(QByteArray(json));
    EXPECT_EQ(answer.outcome, IconDevicesAnswer::Outcome::Devices) << json;
    QStringList rows;
    for (const IconDevice &d : answer.devices)
        rows << d.name + QStringLiteral("=") + d.keyPath;
    return rows;
}

} // namespace

TEST(IconDevices, DevicesOfTheStorageTypeWithNameAndPath)
{
    // "_typ" wins over "typ", and 65280 counts as text or number. From a partition table the first
    // mountpoint is taken, past null entries: /media/usb0, not usb1. An empty table, or an object
    // in its place, falls back to devicePath, whereas a null or absent table, or one without a
    // mountpoint, drops the device. A mountpoint that is present but empty is kept, giving "A=".
    // The value "error" counts as absent, so "_name":"error" gives way to "name":"C".
    const struct {
        const char *json;
        QStringList rows;
    } cases[] = {
        {R"([{"_typ":"65280","_name":"USB","devicePath":"/dev/sda",
              "partitionTable":[null,{"mountpoint":"/media/usb0"},{"mountpoint":"/media/usb1"}]}])",
         {"USB=/media/usb0"}},
        {R"([{"typ":65280,"name":"SD","path":"/media/sd"}])", {"SD=/media/sd"}},
        {R"([{"_typ":"65281","typ":"65280","name":"x","path":"/p"}])", {}},
        {R"([{"_typ":"65280","_name":"A","devicePath":"/dev/sdb","partitionTable":[]}])", {"A=/dev/sdb"}},
        {R"([{"_typ":"65280","_name":"A","devicePath":"/dev/sdb","partitionTable":{"a":1}}])", {"A=/dev/sdb"}},
        {R"([{"_typ":"65280","_name":"A","devicePath":"/dev/sdb","partitionTable":null}])", {}},
        {R"([{"_typ":"65280","_name":"A","devicePath":"/dev/sdb","partitionTable":[{"size":4}]}])", {}},
        {R"([{"_typ":"65280","_name":"A","devicePath":"/dev/sdb"}])", {}},
        {R"([{"_typ":"65280","_name":"A","devicePath":"/dev/sdb","partitionTable":[{"mountpoint":""}]}])", {"A="}},
        {R"([{"_typ":"65280","_name":"error","path":"/p"},{"_typ":"65280","_name":"B","path":"error"}])", {}},
        {R"([{"_typ":"65280","_name":"error","name":"C","path":"/c"}])", {"C=/c"}},
        {R"([null, 5, "text", [1], {"_typ":"65280","name":"D","path":"/d"}])", {"D=/d"}},
        {R"([])", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(found(c.json), c.rows) << c.json;
}

TEST(IconDevices, ErrorsAndMalformedAnswers)
{
    // An empty body is classed with the central's own error object, not with malformed answers.
    EXPECT_EQ(parseIconDevices(QByteArray()).outcome, IconDevicesAnswer::Outcome::ErrorAnswer);
    EXPECT_EQ(parseIconDevices(R"({"error":"no devices"})").outcome, IconDevicesAnswer::Outcome::ErrorAnswer);
    // Valid JSON is not enough: an object without "error" and a bare number are malformed too, and
    // each must carry a reason.
    for (const char *bad : {"[{", "not json", R"({"devices":[]})", "42"}) {
        const IconDevicesAnswer answer = parseIconDevices(QByteArray(bad));
        EXPECT_EQ(answer.outcome, IconDevicesAnswer::Outcome::Malformed) << bad;
        EXPECT_FALSE(answer.problem.isEmpty()) << bad;
    }
    // Names keep their letters: the answer is read as UTF-8.
    const IconDevicesAnswer answer =
        parseIconDevices(QByteArray(R"([{"_typ":"65280","_name":"Gro\u00dfe Karte","path":"/m"}])"));
    // Stops the test here on a wrong count, since first() may not be called on an empty list.
    ASSERT_EQ(answer.devices.size(), 1);
    EXPECT_EQ(answer.devices.first().name, QStringLiteral("Gro\u00dfe Karte"));
}
