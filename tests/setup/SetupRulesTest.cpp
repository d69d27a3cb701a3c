// The setup window's rules without a window: link choice, address and port checks, and when
// Connect may be pressed.
#include "setup/SetupRules.h"

#include <gtest/gtest.h>

using namespace setuprules;

// Device 9 gives syntax 201 without Ethernet whatever the protocol. Devices 13 and 14 use
// Ethernet, with 61 for protocol 1 and 51 for protocol 0. Protocol -1 on device 13 leaves the
// syntax as it was, so 201 stays 201.
TEST(SetupRules, LinkChoiceFollowsDeviceAndProtocol)
{
    const struct {
        qint64 device, protocol, syntaxBefore;
        qint64 syntax;
        bool useEthernet;
    } cases[] = {
        {9, 1, 61, 201, false}, {9, -1, 51, 201, false}, {13, 1, 201, 61, true},
        {13, 0, 61, 51, true},  {13, -1, 201, 201, true}, {14, 0, 61, 51, true},
    };
    for (const auto &c : cases) {
        qint64 syntax = c.syntaxBefore;
        // Starts from the opposite of the expected value, so a linkChoice that leaves the flag
        // untouched fails.
        bool useEthernet = !c.useEthernet;
        linkChoice(c.device, c.protocol, syntax, useEthernet);
        EXPECT_EQ(syntax, c.syntax) << c.device << "/" << c.protocol;
        EXPECT_EQ(useEthernet, c.useEthernet) << c.device << "/" << c.protocol;
    }
}

TEST(SetupRules, AddressesAreIPv4OrHostNames)
{
    const struct {
        const char *text;
        bool valid;
    } cases[] = {
        {"192.168.1.70", true}, {"127.0.0.1", true},      {"cs2", true},
        {"cs3.local", true},    {"cs3.local.", true},     {"a.b.c.d", true},
        {"my-cs2.home", true},  {"", false},              {"192.168.1", false},
        {"1.2.3.4.5", false},   {"...", false},           {"256.1.1.1", false},
        {"1..2.3", false},      {"-cs2", false},          {"cs2-.local", false},
        {"cs 2", false},        {"cs2;rm", false},        {"http://cs2", false},
        {"cs2:80", false},      {"1.2.3.4 ", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidAddress(QString::fromLatin1(c.text)), c.valid) << c.text;
    // 254 letters in one label exceed both DNS limits, 253 for a name and 63 for a label. The next
    // name is only 67 long, so just its 64-letter label can refuse it.
    EXPECT_FALSE(isValidAddress(QString(254, u'a')));
    EXPECT_FALSE(isValidAddress(QString(64, u'a') + QStringLiteral(".de")));
}

TEST(SetupRules, PortsAreWholeNumbersFrom1To65535)
{
    // 0 stands for "no usable port", whether the text was junk, out of range or "0" itself. Unlike
    // addresses, ports may have blanks around them.
    const struct {
        const char *text;
        int port;
    } cases[] = {
        {"15731", 15731}, {" 15730 ", 15730}, {"1", 1},  {"65535", 65535}, {"0", 0},
        {"65536", 0},     {"-5", 0},          {"", 0},   {"12a", 0},       {"1.5", 0},
        {"999999", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(portFromText(QString::fromLatin1(c.text)), c.port) << c.text;
}

// The last argument is the button's present state, returned unchanged for protocol -1 on device
// 13. The other calls pass the opposite of the expected result, which shows that it is worked out
// from the fields.
TEST(SetupRules, ConnectIsAllowedForUsableFields)
{
    const QString ip = QStringLiteral("192.168.1.70");
    const QString out = QStringLiteral("15731");
    const QString in = QStringLiteral("15730");
    EXPECT_TRUE(connectAllowed(13, 1, ip, out, in, false));
    EXPECT_FALSE(connectAllowed(13, 1, QStringLiteral("192.168.1"), out, in, true));
    EXPECT_FALSE(connectAllowed(13, 1, ip, out, QString(), true));
    EXPECT_FALSE(connectAllowed(13, 1, ip, QString(), in, true));
    EXPECT_TRUE(connectAllowed(13, 0, ip, out, QString(), false)) << "TCP needs no incoming port";
    EXPECT_FALSE(connectAllowed(13, 0, ip, QString(), in, true));
    EXPECT_TRUE(connectAllowed(13, 0, QStringLiteral("cs3.local"), out, in, false));
    EXPECT_TRUE(connectAllowed(13, -1, QString(), QString(), QString(), true)) << "keeps its state";
    EXPECT_FALSE(connectAllowed(13, -1, ip, out, in, false)) << "keeps its state";
    EXPECT_TRUE(connectAllowed(9, 1, QString(), QString(), QString(), false));
    // Device 14 is refused with protocol 1 although each field is good.
    EXPECT_FALSE(connectAllowed(14, 1, ip, out, in, true));
}

// An empty result means no problem; otherwise the text quotes the refused value. The two flags say
// whether the sending and the receiving link are used, and with protocol 1 an unused link's port
// is not checked.
TEST(SetupRules, InputProblemsNameTheField)
{
    const QString ip = QStringLiteral("192.168.1.70");
    EXPECT_TRUE(inputProblem(1, ip, "15731", "15730", true, true).isEmpty());
    EXPECT_TRUE(inputProblem(0, ip, "15731", "junk", true, true).isEmpty()) << "TCP ignores the incoming port";
    EXPECT_TRUE(inputProblem(1, ip, "junk", "15730", false, true).isEmpty()) << "unused sending link";
    EXPECT_TRUE(inputProblem(1, ip, "junk", "junk", false, false).isEmpty());
    EXPECT_TRUE(inputProblem(1, "1.2.3", "15731", "15730", true, true).contains("\"1.2.3\""));
    EXPECT_TRUE(inputProblem(1, ip, "70000", "15730", true, true).contains("\"70000\""));
    EXPECT_TRUE(inputProblem(1, ip, "15731", "0", true, true).contains("\"0\""));
    // With protocol 0 the flags do not count: the outgoing port is checked even when both are
    // false.
    EXPECT_TRUE(inputProblem(0, ip, "x", "15730", false, false).contains("\"x\""));
}
