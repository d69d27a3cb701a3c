/*
 * Turns a caught exception into a report in the user's language and shows it with a beep.
 * HandleException passes the exception pointer to ExceptionReport, which rethrows it to learn its
 * type, takes the wording from textsFor or a fixed name from kindName, and appends the advice to
 * save and restart; ErrorMsgBox then shows the result. ReportNotShownLine serves the log instead,
 * for a message held back while others are open. The texts depend on gLanguage, which is read here
 * and not changed.
 */
#include "app/App.h"
#include "app/AppException.h"
#include "platform/Sonderzeichen.h"

#include "platform/Dialogs.h"

#include <new>
#include <typeinfo>

namespace {

struct ReportTexts
{
    QString generic;
    QString unknown;
    // Appended straight to the kind of error, so each translation brings its own leading " - ".
    QString advice;
};

// Codes 1 to 3 have their own texts; any other code gets the English ones, also those that
// ReportNotShownLine does translate.
ReportTexts textsFor(qint64 language)
{
    using namespace Sonderzeichen;
    switch (language) {
    case 1:
        return {"exception d'ex" + ckea + "cution", QStringLiteral("erreur inconnu"),
                " - s'il vous pla" + ckic + "t enregistrer les donn" + ckea
                    + "es et quitter/relancer ce programme!"};
    case 2:
        return {QStringLiteral("Laufzeitfehler"), QStringLiteral("unbekannter Fehler"),
                QStringLiteral(" - bitte Daten sichern und dieses Programm beenden/neu starten!")};
    case 3:
        return {QStringLiteral("eccezione di runtime"), QStringLiteral("eccezione sconosciuta"),
                QStringLiteral(
                    " - si prega di salvare i dati e chiudere/riavviare questo programma!")};
    default:
        return {QStringLiteral("runtime exception"), QStringLiteral("unknown exception"),
                QStringLiteral(" - please save data and quit/restart this program!")};
    }
}

QString kindName(AppException::Kind kind)
{
    switch (kind) {
    case AppException::Kind::NilObject: return QStringLiteral("NilObjectException");
    case AppException::Kind::OutOfBounds: return QStringLiteral("OutOfBoundsException");
    case AppException::Kind::OutOfMemory: return QStringLiteral("OutOfMemoryException");
    case AppException::Kind::IllegalCast: return QStringLiteral("IllegalCastException");
    case AppException::Kind::InvalidParent: return QStringLiteral("InvalidParentException");
    case AppException::Kind::KeyNotFound: return QStringLiteral("KeyNotFoundException");
    case AppException::Kind::StackOverflow: return QStringLiteral("StackOverflowException");
    case AppException::Kind::TypeMismatch: return QStringLiteral("TypeMismatchException");
    case AppException::Kind::UnsupportedFormat: return QStringLiteral("UnsupportedFormatException");
    case AppException::Kind::FunctionNotFound: return QStringLiteral("FunctionNotFoundException");
    case AppException::Kind::JSON: return QStringLiteral("JSONexception");
    // Has no fixed name: ExceptionReport builds its text from the message and error number, so the
    // empty result is not shown.
    case AppException::Kind::Runtime: break;
    }
    return {};
}

} // namespace

void App::ErrorMsgBox(const QString &text)
{
    platform::dialogs().beep();
    platform::dialogs().message(text);
}

// Hands the continuation over to the dialog layer and does not run it here, so code that must
// follow the warning belongs in it, not after this call.
void App::WarningMsgBoxThen(const QString &text, QObject *window, std::function<void()> then)
{
    platform::dialogs().beep();
    platform::dialogs().warnThen(text, window, std::move(then));
}

// The number of open messages sits inside the sentence because its place differs by language; a
// code without a case, such as 10, gets English.
QString App::ReportNotShownLine(const QString &text, qint64 open) const
{
    using namespace Sonderzeichen;
    const QString n = QString::number(open);
    QString lead;
    switch (gLanguage) {
    case 1: lead = "Message non affich" + ckea + ", " + n + " messages sont d" + ckea + "j" + ckag + " ouverts : "; break;
    case 2: lead = "Meldung nicht angezeigt, " + n + " Meldungen sind schon offen: "; break;
    case 3: lead = "Messaggio non mostrato, " + n + " messaggi sono gi" + ckag + " aperti: "; break;
    case 4: lead = "Melding niet getoond, er zijn al " + n + " meldingen open: "; break;
    case 5: lead = "Meddelandet visades inte, " + n + " meddelanden " + ckae + "r redan " + ckoe + "ppna: "; break;
    case 6: lead = "Mensaje no mostrado, ya hay " + n + " mensajes abiertos: "; break;
    case 7: lead = "Meddelelsen blev ikke vist, " + n + " meddelelser er allerede " + ckao + "bne: "; break;
    case 8: lead = "Mensagem n" + ckan + "o mostrada, j" + ckaa + " est" + ckan + "o abertas " + n + " mensagens: "; break;
    case 9: lead = "Meldingen ble ikke vist, " + n + " meldinger er allerede " + ckao + "pne: "; break;
    case 11: lead = QStringLiteral(u"メッセージは表示されませんでした（すでに") + n + QStringLiteral(u"件のメッセージが開いています）: "); break;
    default: lead = "Message not shown, " + n + " messages are already open: "; break;
    }
    // One line in the log, however many lines the report has.
    QString flat = text;
    // The pair goes first: "a\r\nb" becomes "a b", whereas replacing the single characters first
    // would leave two spaces.
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    return lead + flat;
}

QString App::ExceptionReport(std::exception_ptr error, const QString &where) const
{
    const ReportTexts texts = textsFor(gLanguage);
    const auto generic = [&](const QString &message, qint64 number) {
        return texts.generic + Sonderzeichen::cCR + message
               + QStringLiteral("  Error Code: ") + QString::number(number);
    };
    QString kind = texts.unknown;
    // Rethrowing a null pointer is undefined, so without an exception the text stays "unknown
    // exception", as it does for a type that reaches the last handler.
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const AppException &e) {
            kind = e.kind == AppException::Kind::Runtime ? generic(e.message, e.errorNumber)
                                                         : kindName(e.kind);
        } catch (const std::out_of_range &) {
            // The specific standard types must stay above std::exception, their base, which would
            // otherwise catch them and lose their fixed names.
            kind = kindName(AppException::Kind::OutOfBounds);
        } catch (const std::bad_alloc &) {
            kind = kindName(AppException::Kind::OutOfMemory);
        } catch (const std::bad_cast &) {
            kind = kindName(AppException::Kind::IllegalCast);
        } catch (const std::exception &e) {
            // Standard exceptions carry no error number, so 0 is reported.
            kind = generic(QString::fromUtf8(e.what()), 0);
        } catch (...) {
        }
    }
    const QString report = kind + texts.advice;
    // With where "Open", code 2, message "x" and number 5 the report is "Open: Laufzeitfehler", a
    // line break, then "x  Error Code: 5 - bitte Daten sichern ...".
    return where.isEmpty() ? report : where + QStringLiteral(": ") + report;
}

void App::HandleException(std::exception_ptr error, const QString &where)
{
    ErrorMsgBox(ExceptionReport(error, where));
}
