/*
 * Shows a running task with a cancel button, in a window that stays hidden until a single-shot
 * timer fires. The note forwards progress to the window and dismisses it when destroyed. The
 * button and the close box share one click handler, which passes the callback to the event loop at
 * most once.
 */
#include "platform/ui/ProgressWindow.h"

#include "platform/Ticks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {

ProgressWindow::ProgressWindow(const QString &text, const QString &cancelCaption,
                               std::function<void()> cancel)
    : QWidget(nullptr, Qt::Window), pCancel(std::move(cancel))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QApplication::applicationDisplayName());
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowModality(Qt::NonModal);

    StaticTextWhat = new QLabel(text, this);
    StaticTextWhat->setWordWrap(true);
    StaticTextWhat->setMinimumWidth(280);
    ProgressBarDone = new QProgressBar(this);
    ProgressBarDone->setRange(0, 0); // busy until the length is known
    ProgressBarDone->setTextVisible(false);
    PushButtonCancel = new QPushButton(cancelCaption, this);
    PushButtonCancel->setAutoDefault(false);
    connect(PushButtonCancel, &QPushButton::clicked, this, [this] {
        // The disabled button also records that cancelling was asked for: closeEvent checks it
        // before clicking again.
        PushButtonCancel->setEnabled(false);
        // From the event loop: the receiver may delete this window's note, and the window.
        if (auto cancel = std::move(pCancel)) {
            // A moved-from std::function has an unspecified state, so it is emptied explicitly.
            pCancel = nullptr;
            // With qApp as context the call still happens if this window is deleted first.
            QTimer::singleShot(0, qApp, std::move(cancel));
        }
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PushButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StaticTextWhat);
    layout->addWidget(ProgressBarDone);
    layout->addLayout(buttons);

    pShowTimer = new QTimer(this);
    pShowTimer->setSingleShot(true);
    connect(pShowTimer, &QTimer::timeout, this, [this] { show(); });
    // At scale 0.5 this is 200 ms; under the manual clock it is 0.
    pShowTimer->start(int(scaledMs(kShowAfterMs)));
}

void ProgressWindow::dismiss()
{
    // A timeout still pending could otherwise show the window again before the deferred deletion
    // runs.
    pShowTimer->stop();
    hide();
    deleteLater();
}

// The extra kilobyte keeps a 500-byte total at range 0 to 1, since 0 to 0 means busy.
void ProgressWindow::setProgress(qint64 done, qint64 total)
{
    if (total <= 0) {
        ProgressBarDone->setRange(0, 0);
        return;
    }
    // In kilobytes, so that 16 MiB fit the bar's int range with room.
    ProgressBarDone->setRange(0, int(qMin<qint64>(total / 1024 + 1, INT_MAX)));
    ProgressBarDone->setValue(int(qMin<qint64>(done / 1024, INT_MAX)));
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window cancels what it shows; the note takes the window away.
    event->ignore();
    if (PushButtonCancel->isEnabled())
        PushButtonCancel->click();
}

ProgressWindowNote::ProgressWindowNote(const QString &text, const QString &cancelCaption,
                                       std::function<void()> cancel)
    : pWindow(new ProgressWindow(text, cancelCaption, std::move(cancel)))
{
}

ProgressWindowNote::~ProgressWindowNote()
{
    // The QPointer is null if the window was destroyed before its note.
    if (pWindow)
        pWindow->dismiss();
}

void ProgressWindowNote::setProgress(qint64 done, qint64 total)
{
    if (pWindow)
        pWindow->setProgress(done, total);
}

} // namespace platform
