#pragma once
// The mfx window opened offscreen as the Communicate menu opens it, with no central: for tests of
// its layout, texts and commands. The content area can be set to any size.
#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

namespace mfxtest {

class MfxOpenWindow : public ::testing::Test
{
protected:
    void SetUp() override { App::resetForTests(); }
    void TearDown() override
    {
        for (WindowMfxProgramming *w : WindowMfxProgramming::openWindows())
            delete w;
        App::resetForTests();
    }

    // A window opened as the menu command opens it, content area resized to width x height.
    WindowMfxProgramming *open(int width = WindowMfxProgramming::kDesignWidth,
                               int height = WindowMfxProgramming::kOpenHeight)
    {
        QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2MfxCVProg"));
        EXPECT_TRUE(command && MenuBarModel::dispatch(command));
        WindowMfxProgramming *w = WindowMfxProgramming::openWindows().value(0);
        if (w)
            resizeContent(w, width, height);
        return w;
    }
    static void resizeContent(WindowMfxProgramming *w, int width, int height)
    {
        const QSize extra = w->size() - w->content()->size();
        w->resize(QSize(width, height) + extra);
        QApplication::processEvents();
    }
    static QRect rect(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
    {
        return w->form().windowRect(w->form().control(QString::fromLatin1(name), index));
    }
};

} // namespace mfxtest
