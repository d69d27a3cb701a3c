// The values of the page shown as plain text (Copy special with no list in focus): one line per
// setting of the groups the decoder has, "label = value", each line ending with CR LF.
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "controls/ListBoxBasic.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Gathers the text in out while looking up controls by name and index. It keeps a reference to the
// form, so it must not outlive it. Missing controls are allowed for throughout: they read as
// disabled, unchecked or empty, so a page can ask for indexes that do not exist.
class Listing
{
public:
    explicit Listing(const MfxForm &form) : f(form) {}

    bool enabled(const char *group, int i) const
    {
        // A group that does not exist counts as disabled, which lets the callers run over ranges
        // with gaps.
        const QWidget *g = f.control(QString::fromLatin1(group), i);
        return g && MfxForm::ownEnabled(g);
    }
    QString caption(const char *name, int i) const
    {
        const QWidget *c = f.control(QString::fromLatin1(name), i);
        return c ? MfxForm::captionOf(c) : QString();
    }
    // The text of a field or label, or the chosen row of a pop-up menu (empty when none).
    QString text(const char *name, int i = MfxForm::kNoIndex) const
    {
        const QWidget *c = f.control(QString::fromLatin1(name), i);
        // The pop-up is tested first because its chosen row is wanted here, not a caption. The
        // index check makes the empty result explicit when nothing is chosen.
        if (auto *combo = qobject_cast<const QComboBox *>(c))
            return combo->currentIndex() < 0 ? QString() : combo->currentText();
        return c ? MfxForm::captionOf(c) : QString();
    }
    bool on(const char *name, int i = MfxForm::kNoIndex) const
    {
        auto *b = qobject_cast<const QAbstractButton *>(f.control(QString::fromLatin1(name), i));
        return b && b->isChecked();
    }
    // Value line: the group's caption, " = ", the value, CR LF, when the group is enabled.
    void line(const char *group, int i, const QString &value)
    {
        // The test is made here as well, so a caller may pass a value without asking for the
        // group's state first.
        if (enabled(group, i))
            out += caption(group, i) + QStringLiteral(" = ") + value + kCRLF;
    }
    void valueLine(const char *group, int i, const char *field, int j, const QString &tail = {})
    {
        // Spares the field lookup for a disabled group; line() then repeats the test.
        if (enabled(group, i))
            line(group, i, text(field, j) + tail);
    }
    void valueLines(const char *group, const char *field, int first, int last)
    {
        // One number is used for both the group and its field, so this fits only groups with
        // exactly one field and matching numbers.
        for (int i = first; i <= last; ++i)
            valueLine(group, i, field, i);
    }
    // Label lines: label k, " = ", field j, CR LF for each pair, when the group is enabled.
    void labelLines(const char *group, int i, const char *label, int count, const char *field, int firstField)
    {
        if (!enabled(group, i))
            return;
        // Labels count from 0 while the fields start at firstField: with count 4 and firstField 6,
        // labels 0 to 3 go with fields 6 to 9.
        for (int k = 0; k < count; ++k)
            out += text(label, k) + QStringLiteral(" = ") + text(field, firstField + k) + kCRLF;
    }
    // Brings its own leading blank, so it can be added straight after a value. An empty text still
    // gives " ()".
    static QString paren(const QString &t) { return QStringLiteral(" (") + t + u')'; }

    const MfxForm &f;
    QString out;
};

} // namespace

// The page number decides which groups are listed and how their fields are joined. Lines appear in
// the order of the calls, and a page without a case gives an empty string. pForm must be set.
QString WindowMfxProgramming::PageValuesText(qint64 page) const
{
    Listing l(*pForm);
    App &app = App::get();
    switch (page) {
    case 2:
        // Group i goes with field i, apart from 20, which has radio buttons in place of a field.
        // Numbers without a group add no line.
        for (int i = 0; i <= 40; ++i) {
            if (i == 20) {
                // The value is the caption of the checked button. When neither is checked the line
                // is left out altogether.
                if (l.enabled("GroupBoxMotor", 20)) {
                    if (l.on("RadioButtonMotorCVPWM", 0))
                        l.line("GroupBoxMotor", 20, l.caption("RadioButtonMotorCVPWM", 0));
                    else if (l.on("RadioButtonMotorCVPWM", 1))
                        l.line("GroupBoxMotor", 20, l.caption("RadioButtonMotorCVPWM", 1));
                }
                continue;
            }
            // The tail is added after the field's text: for i = 24 a field holding 120 gives "=
            // 120 km/h". It is dropped with the line when the group is disabled.
            QString tail;
            if (i == 2)
                tail = Listing::paren(l.text("StaticTextExplainMotorCVAcc"));
            else if (i == 3)
                tail = Listing::paren(l.text("StaticTextExplainMotorCVDec"));
            else if (i == 18)
                tail = Listing::paren(l.text("PopupMenuMotorCVReglerAnalog"));
            else if (i == 19)
                tail = Listing::paren(l.text("PopupMenuMotorCVReglerTyp"));
            else if (i == 23)
                tail = Listing::paren(l.text("PopupMenuMotorCVType"));
            else if (i == 24)
                tail = QStringLiteral(" km/h");
            else if (i == 30 || i == 31)
                tail = QStringLiteral(" cm");
            l.valueLine("GroupBoxMotor", i, "EditFieldMotorCV", i, tail);
        }
        break;
    case 5:
        l.valueLines("GroupBoxTimer", "EditFieldTimerCV", 0, 3);
        l.valueLines("GroupBoxRandom", "EditFieldRandomCV", 0, 2);
        break;
    case 9:
        l.valueLines("GroupBoxSound", "EditFieldSoundCV", 0, 14);
        break;
    case 10:
        l.valueLines("GroupBoxMisc", "EditFieldMiscCV", 0, 5);
        // Group 6 takes up four fields, 6 to 9, so from here on the field numbers run ahead of the
        // group numbers: group 7 has field 10 and group 8 has field 11.
        l.labelLines("GroupBoxMisc", 6, "StaticTextOCinfo", 4, "EditFieldMiscCV", 6);
        l.valueLine("GroupBoxMisc", 7, "EditFieldMiscCV", 10);
        l.valueLine("GroupBoxMisc", 8, "EditFieldMiscCV", 11);
        break;
    case 11: {
        const QString water = app.LanguageStringWater();
        const QString diesel = app.LanguageStringDiesel();
        const QString coal = app.LanguageStringKohle();
        const QString sand = app.LanguageStringSand();
        const QString oil = WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextOil"));
        const char *G = "GroupBoxZuzizuviruSim";
        const auto F = [&l](int j) { return l.text("EditFieldZuzizuviruSimCV", j); };
        for (int i = 0; i <= 11; ++i) {
            // Skips a disabled group before its value is put together from several fields.
            if (!l.enabled(G, i))
                continue;
            QString v;
            if (i == 0) {
                v = F(0);
                // The mode is named only while its box is ticked; otherwise the bare number stands
                // alone.
                if (l.on("CheckBoxZuzizuviruSimMode"))
                    v += Listing::paren(l.caption("CheckBoxZuzizuviruSimMode", MfxForm::kNoIndex));
            } else if (i == 1 || i == 2 || i == 3 || i == 5) {
                // Each of these groups has three fields in a row: i = 1 uses 1, 2 and 3, i = 3
                // uses 7, 8 and 9, and i = 5 uses 13, 14 and 15.
                v = F(3 * i - 2) + u' ' + water + u'/' + diesel + QStringLiteral(", ") + F(3 * i - 1) + u' ' + coal +
                    QStringLiteral(" / ") + oil + QStringLiteral(", ") + F(3 * i) + u' ' + sand;
            } else if (i == 4) {
                // The same numbering gives 10 and 11 for group 4, but this group has no sand
                // value, so field 12 is not listed.
                v = F(10) + u' ' + water + u'/' + diesel + QStringLiteral(", ") + F(11) + u' ' + coal +
                    QStringLiteral(" / ") + oil;
            } else if (i == 6) {
                v = F(16) + u' ' + l.text("StaticTextExplainNotlaufGeschwindigkeitLeer") + QStringLiteral(", ") +
                    F(17) + u' ' + l.text("StaticTextExplainNotlaufGeschwindigkeitReserve");
            } else if (i <= 10) {
                // Reached for i = 7 to 10, which gives fields 19 to 22.
                v = F(i + 12);
            } else {
                v = F(23);
                // Only the part after the first ": " is wanted, so a row "2: Name" adds " (Name)".
                // A row without that separator, or with nothing behind it, adds no parentheses.
                const QStringList parts = l.text("PopupMenuZuzizuviruFahrpulttyp").split(QStringLiteral(": "));
                if (parts.size() > 1 && !parts.at(1).isEmpty())
                    v += Listing::paren(parts.at(1));
            }
            l.line(G, i, v);
        }
        break;
    }
    case 12: {
        const char *G = "GroupBoxSemaphoreKonfig";
        const char *F = "EditFieldSemaphoreKonfigCV";
        // Most groups show field i with an explaining pop-up text. Groups 7 to 14 share one
        // indexed pop-up, hence i - 7: group 7 reads pop-up 0 and group 14 reads pop-up 7.
        for (int i = 0; i <= 22; ++i) {
            if (!l.enabled(G, i))
                continue;
            if (i == 5)
                l.valueLine(G, i, F, i, Listing::paren(l.text("PopupMenuSemaphoreMastTypMain")));
            else if (i == 6)
                l.valueLine(G, i, F, i, Listing::paren(l.text("PopupMenuSemaphoreMastTypVorsignal")));
            else if (i >= 7 && i <= 14)
                l.valueLine(G, i, F, i, Listing::paren(l.text("PopupMenuSemaphoreKonfigurationsListe", i - 7)));
            else if (i == 15)
                l.valueLine(G, i, F, i, Listing::paren(l.text("PopupMenuSemaphoreBewegungsmuster")));
            else if (i == 20)
                l.valueLine(G, i, F, i, Listing::paren(l.text("PopupMenuSemaphoreModusPresetM83")));
            else if (i == 21)
                l.line(G, i, QStringLiteral("Byte #1 = ") + l.text(F, 21) + QStringLiteral("; Byte #2 = ") +
                                 l.text(F, 22) + u';');
            else if (i == 22) {
                // Field 22 was already used as the second byte of group 21, so group 22 has no
                // field. Its line has an empty value and serves as a heading for the list rows
                // below it.
                l.line(G, i, QString());
                if (auto *list = qobject_cast<const ListBoxBasic *>(
                        pForm->control(QStringLiteral("ListBoxSemaphoreKonfigSidings"))))
                    for (int r = 0; r < list->RowCount(); ++r)
                        l.out += list->Cell(r, 0) + QStringLiteral(" = ") + list->Cell(r, 3) + kCRLF;
                // Ends the block with a blank line, even when the list is missing or empty.
                l.out += kCRLF;
            } else
                l.valueLine(G, i, F, i);
        }
        break;
    }
    case 13:
        l.valueLine("GroupBoxSemaphoreServo", 0, "EditFieldSemaphoreServoCV", 0);
        break;
    case 14:
        l.valueLines("GroupBoxTelemetry", "EditFieldTelemetryCV", 0, 3);
        break;
    case 15:
        // Group 0 has four values but no labels of their own, so the lines are numbered: byte 1
        // comes from field 0 and byte 4 from field 3.
        if (l.enabled("GroupBoxEnergy", 0))
            for (int n = 1; n <= 4; ++n)
                l.out += l.caption("GroupBoxEnergy", 0) + QStringLiteral(" Byte #") + QString::number(n) +
                         QStringLiteral(" = ") + l.text("EditFieldEnergyCV", n - 1) + kCRLF;
        // The field numbers carry on from group to group: 4 to 6, 7 to 9, 10, then 11 and 12. A
        // changed count in one call moves the start of those after it.
        l.labelLines("GroupBoxEnergy", 1, "StaticTextEnergyWegeCV", 3, "EditFieldEnergyCV", 4);
        l.labelLines("GroupBoxEnergy", 2, "StaticTextEnergyZeitenCV", 3, "EditFieldEnergyCV", 7);
        l.labelLines("GroupBoxEnergy", 3, "StaticTextEnergyFaktorCV", 1, "EditFieldEnergyCV", 10);
        l.labelLines("GroupBoxEnergy", 4, "StaticTextEnergyWartenCV", 2, "EditFieldEnergyCV", 11);
        break;
    case 16:
        // Covers the three plain fields only; the module lists with members 3 to 5 are not part of
        // this text.
        l.valueLines("GroupBoxSUSI", "EditFieldSusiCV", 0, 2);
        break;
    default:
        break;
    }
    return l.out;
}
