#pragma once
// A home folder of the test's own, so that nothing a test does reads or writes the user's.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// While it lives, HOME is an empty folder of its own in the temporary folder, beside the folders
// a test makes there; then HOME is as it was.
class OwnHome
{
public:
    OwnHome() { qputenv("HOME", QFile::encodeName(pHome.path())); }
    ~OwnHome()
    {
        if (pWasSet)
            qputenv("HOME", pBefore);
        else
            qunsetenv("HOME");
    }
    OwnHome(const OwnHome &) = delete;
    OwnHome &operator=(const OwnHome &) = delete;

    QString path() const { return pHome.path(); }

private:
    QByteArray pBefore = qgetenv("HOME");
    bool pWasSet = qEnvironmentVariableIsSet("HOME");
    QTemporaryDir pHome;
};

} // namespace testsupport
