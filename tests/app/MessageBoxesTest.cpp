/*
 * Passes stored exceptions to the application's handler and compares the whole text of the message
 * box it raises. Each case has its own recording dialogs and a fresh application object, so
 * exactly one message can be expected; the language is set on that object before the call. The
 * texts consist of an optional place, the kind of error and a closing request in the chosen
 * language.
 */
#include "app/App.h"
#include "app/AppException.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {
// Wraps the error without a throw at the call site. The parameter keeps the argument's own type,
// so std::out_of_range arrives as itself and even a plain int such as 42 can be handed over.
template <typename E>
std::exception_ptr errorOf(E e)
{
    return std::make_exception_ptr(e);
}
} // namespace

TEST(MessageBoxes, ExceptionReportsNameTheKindAndThePlace)
{
    const QString en = QStringLiteral(" - please save data and quit/restart this program!");
    const QString de = QStringLiteral(" - bitte Daten sichern und dieses Programm beenden/neu starten!");
    // The place is put in front with ": " only when it is not empty. Runtime errors add their
    // message and code on a second line, with 0 as the code of a std::runtime_error; an empty
    // message leaves just the two spaces before "Error Code". A null pointer and a foreign type
    // both end as the unknown exception.
    const struct {
        qint64 language;
        std::exception_ptr error;
        const char *where;
        QString expected;
    } cases[] = {
        {0, errorOf(AppException(AppException::Kind::NilObject, "with a message", 3)),
         "App.InitMyCursors", "App.InitMyCursors: NilObjectException" + en},
        {0, errorOf(AppException(AppException::Kind::Runtime, "bad thing", 5)), "",
         "runtime exception\nbad thing  Error Code: 5" + en},
        {2, errorOf(AppException(AppException::Kind::Runtime, "", 0)), "",
         "Laufzeitfehler\n  Error Code: 0" + de},
        {2, errorOf(AppException(AppException::Kind::Runtime, "neg", -7)), "x",
         "x: Laufzeitfehler\nneg  Error Code: -7" + de},
        {25, errorOf(std::out_of_range("index")), "zlibCompress",
         "zlibCompress: OutOfBoundsException" + en},
        {1, errorOf(std::bad_alloc()), "", "OutOfMemoryException - s'il vous plait enregistrer "
                                           "les donnees et quitter/relancer ce programme!"},
        {3, errorOf(std::runtime_error("boom")), "",
         "eccezione di runtime\nboom  Error Code: 0 - si prega di salvare i dati e "
         "chiudere/riavviare questo programma!"},
        {0, nullptr, "", "unknown exception" + en},
        {0, errorOf(42), "", "unknown exception" + en},
        {0, errorOf(AppException(AppException::Kind::JSON)), "", "JSONexception" + en},
    };
    for (const auto &c : cases) {
        testsupport::RecordingDialogs dialogs;
        App &app = App::resetForTests();
        app.gLanguage = c.language;
        app.HandleException(c.error, QString::fromUtf8(c.where));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], c.expected);
        // One report makes one beep, as it shows one message.
        EXPECT_EQ(dialogs.beeps, 1);
    }
}

TEST(MessageBoxes, EveryKindHasItsNameAndEveryLanguageItsTexts)
{
    using K = AppException::Kind;
    // These names are part of the visible text and follow no single pattern: JSONexception has a
    // small "e".
    const struct { K kind; const char *name; } kinds[] = {
        {K::NilObject, "NilObjectException"},         {K::OutOfBounds, "OutOfBoundsException"},
        {K::OutOfMemory, "OutOfMemoryException"},     {K::IllegalCast, "IllegalCastException"},
        {K::InvalidParent, "InvalidParentException"}, {K::KeyNotFound, "KeyNotFoundException"},
        {K::StackOverflow, "StackOverflowException"}, {K::TypeMismatch, "TypeMismatchException"},
        {K::UnsupportedFormat, "UnsupportedFormatException"},
        {K::FunctionNotFound, "FunctionNotFoundException"}, {K::JSON, "JSONexception"},
    };
    const QString en = QStringLiteral(" - please save data and quit/restart this program!");
    for (const auto &k : kinds) {
        testsupport::RecordingDialogs dialogs;
        App &app = App::resetForTests();
        app.gLanguage = 0;
        // Message and code are set on purpose although they must not appear: for these kinds the
        // report has only place, name and request.
        app.HandleException(errorOf(AppException(k.kind, "not shown", 9)), QStringLiteral("W.M"));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], "W.M: " + QString::fromLatin1(k.name) + en);
    }

    const QString fr = QStringLiteral(" - s'il vous plait enregistrer les donnees et quitter/relancer ce programme!");
    const QString de = QStringLiteral(" - bitte Daten sichern und dieses Programm beenden/neu starten!");
    const QString it = QStringLiteral(" - si prega di salvare i dati e chiudere/riavviare questo programma!");
    // Languages 1, 2 and 3 have their own wording, while 4, 11 and 26 fall back to English. A
    // standard exception is mapped to the matching kind, so std::bad_cast reads
    // IllegalCastException.
    const struct { qint64 language; std::exception_ptr error; QString expected; } texts[] = {
        {1, nullptr, "erreur inconnu" + fr},
        {2, nullptr, "unbekannter Fehler" + de},
        {3, nullptr, "eccezione sconosciuta" + it},
        {1, errorOf(AppException(K::Runtime, "m", 2)), "exception d'execution\nm  Error Code: 2" + fr},
        {3, errorOf(AppException(K::Runtime, "m", 2)), "eccezione di runtime\nm  Error Code: 2" + it},
        {4, nullptr, "unknown exception" + en},
        {11, errorOf(AppException(K::Runtime, "m", 2)), "runtime exception\nm  Error Code: 2" + en},
        {26, errorOf(std::bad_cast()), "IllegalCastException" + en},
    };
    for (const auto &t : texts) {
        testsupport::RecordingDialogs dialogs;
        App &app = App::resetForTests();
        app.gLanguage = t.language;
        app.HandleException(t.error, QString());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], t.expected) << t.language;
    }
}
