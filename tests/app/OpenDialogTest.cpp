// The open-file dialog as File > Open shows it: its title in the user's language, filters that
// say what they hold, and Qt's own buttons in the chosen language.
#include "MenuTestSupport.h"

#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

using namespace menutest;

TEST_F(MenuTest, TheOpenDialogIsTitledInEveryLanguage)
{
    // The File > Open caption of each language without its dots.
    const struct { qint64 code; const char *title; } cases[] = {
        {0, "Open *.cs2 / *.json"},
        {1, "Ouvrir *.cs2 / *.json"},
        {2, "Oeffne *.cs2 / *.json"},
        {11, "開く *.cs2 / *.json"},
    };
    App &app = App::get();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        app.SetLanguage(c.code);
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        EXPECT_EQ(dialogs.lastCaption, QString::fromUtf8(c.title));
    }
    // Every other language has its own title too.
    for (const qint64 code : {3, 4, 5, 6, 7, 8, 9}) {
        app.SetLanguage(code);
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        QString expected = app.LanguageCaption(QStringLiteral("FileOpen"), code);
        expected.chop(3);
        EXPECT_EQ(dialogs.lastCaption, expected + QStringLiteral(" *.cs2 / *.json")) << code;
    }
}

TEST_F(MenuTest, QtsOwnDialogSpeaksTheChosenLanguageAndItsFiltersSayWhatTheyHold)
{
    platform::WidgetDialogs widgets;
    platform::setDialogs(&widgets);
    const struct
    {
        const char *languageItem;
        const char *cancel; // Qt's own caption of the dialog's cancel button
    } cases[] = {
        {"HelpLanguageGerman", "Abbrechen"},
        {"HelpLanguageFrench", "Annuler"},
        {"HelpLanguageEnglish", "Cancel"},
        {"HelpLanguageGerman", "Abbrechen"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.languageItem);
        MenuBar1::get().item(QString::fromLatin1(c.languageItem))->trigger();
        QStringList filters, buttons;
        bool seen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            filters = dialog->nameFilters();
            for (QPushButton *b : dialog->findChildren<QDialogButtonBox *>().value(0)->findChildren<QPushButton *>())
                buttons << b->text();
            dialog->reject();
        });
        watch.start(20);
        MenuBar1::get().item(QStringLiteral("FileOpen"))->trigger();
        watch.stop();
        ASSERT_TRUE(seen);
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.cancel))) << buttons.join(u'|').toStdString();
        EXPECT_EQ(filters, (QStringList{".cs2 config files (*.[cC][sS]2)", "JSON (*.[jJ][sS][oO][nN])",
                                        "text files (*.[tT][xX][tT])", "any file (*)"}));
    }
    platform::setDialogs(&dialogs);
}
