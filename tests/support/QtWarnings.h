#pragma once
#include <QStringList>

#include <string>

namespace testsupport {

// Records every warning, critical and fatal message Qt prints while it lives (debug and info
// messages pass on as before). A flow of normal use prints none.
class QtWarnings
{
public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;

    const QStringList &messages() const { return pMessages; }
    void add(const QString &message) { pMessages << message; }
    // The messages, one a line, for a failure report.
    std::string report() const { return pMessages.join(u'\n').toStdString(); }

private:
    QStringList pMessages;
};

// Installed once by the test entry point: a warning Qt prints only when the program asks a view
// to close an editor the view does not hold fails the test that runs then (it is printed too).
void failTestsOnForeignEditorClose();

} // namespace testsupport
