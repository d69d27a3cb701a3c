// Table tests of the program's own texts in the eleven menu languages.
#pragma once

#include "app/App.h"
#include "platform/Sonderzeichen.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace testsupport {

// The menu languages in table order: 0 English, 1 French, 2 German, 3 Italian, 4 Dutch,
// 5 Swedish, 6 Spanish, 7 Danish, 8 Portuguese, 9 Norwegian, 11 Japanese.
inline constexpr qint64 kMenuLanguages[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};

// Codes that no menu item sets: each gets the English text.
inline constexpr qint64 kCodesWithoutLanguage[] = {-1, 10, 12, 25, 26, 1000};

struct LanguageRow
{
    const char *name;
    // The text for a language code; App::gLanguage holds the same code while it runs.
    std::function<QString(qint64)> call;
    // UTF-8, in table order, as the user sees it with the special characters' start-up values.
    const char *expected[11];
    // Menu languages whose own wording is the English one (a technical word).
    std::initializer_list<qint64> englishToo = {};
};

// Every text of the table in every menu language byte for byte; no menu language falls back to
// the English wording; a code without a language of its own gets English.
inline void expectEveryLanguage(std::initializer_list<LanguageRow> table)
{
    App &app = App::get();
    const qint64 kept = app.gLanguage;
    Sonderzeichen::InitSonderzeichen();
    for (const LanguageRow &row : table) {
        SCOPED_TRACE(row.name);
        app.gLanguage = 0;
        const QString english = row.call(0);
        for (int i = 0; i < 11; ++i) {
            const qint64 code = kMenuLanguages[i];
            app.gLanguage = code;
            const QString text = row.call(code);
            EXPECT_EQ(text, QString::fromUtf8(row.expected[i])) << "language " << code;
            bool shared = code == 0;
            for (const qint64 c : row.englishToo)
                shared = shared || c == code;
            if (!shared) {
                EXPECT_NE(text, english) << "language " << code << " falls back to English";
            }
        }
        for (const qint64 code : kCodesWithoutLanguage) {
            app.gLanguage = code;
            EXPECT_EQ(row.call(code), english) << "code " << code;
        }
    }
    app.gLanguage = kept;
}

} // namespace testsupport
