// The mfx window in the user's language: the language block of the current language, the
// common caption rows, the word pop-ups and the list headings, all from the text tables
// (mfx/form/MfxLanguageTables.h). Rows that name a control the form does not have are passed
// over, so a page that comes later is captioned as soon as its table creates its controls.
#include "mfx/ui/WindowMfxProgramming.h"

#include "app/App.h"
#include "controls/BottomButton.h"
#include "controls/ListBoxBasic.h"
#include "mfx/MfxEngine.h"
#include "mfx/form/MfxLanguageTables.h"
#include "mfx/ui/MfxPage.h"
#include "mfx/ui/MfxPageMapping.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// What each row of a language block sets.
struct BlockTarget
{
    const char *name;   // control, "window" (the title) or "nav"
    const char *property;
    // Index handed to SetTabPanelCaption. It is read only for rows whose property is "nav"; the
    // other rows leave it at 0.
    int nav;
};
// The row number of a language block is the index into this table, so entry 0 is an empty
// placeholder and the order must not change. A new row needs three edits together: the array size,
// an entry at the end and the upper bound tested in AdjustToLanguage. Two rows may name the same
// control, as 2 and 4 do, when they serve different devices.
constexpr BlockTarget kBlockRows[39] = {
    {nullptr, nullptr, 0},
    {"window", "title", 0},                                  // 1
    {"LabelMainAddr", "text", 0},                            // 2
    {"HinweisTextLesenSchreiben", "text", 0},                // 3
    {"LabelMainAddr", "text", 0},                            // 4
    {"HinweisTextLesenSchreiben", "text", 0},                // 5
    {"HinweisTextSchreibErfolg", "status", 0},               // 6
    {"PushButtonSpeedReadAllSpeedCVs", "helptag", 0},        // 7
    {"PushButtonSpeedWriteSelectedSpeedCVs", "caption", 0},  // 8
    {"PushButtonSpeedWriteSelectedSpeedCVs", "helptag", 0},  // 9
    {"PushButtonM4Cancel", "helptag", 0},                    // 10
    {"PushButtonMappingReadAllCVs", "helptag", 0},           // 11
    {"PushButtonMappingReadIconCVs", "caption", 0},          // 12
    {"PushButtonMappingReadIconCVs", "helptag", 0},          // 13
    {"PushButtonMappingWriteSelectedCVs", "caption", 0},     // 14
    {"PushButtonMappingWriteSelectedCVs", "helptag", 0},     // 15
    {"PushButtonOutputsReadAllCVs", "helptag", 0},           // 16
    {"PushButtonOutputsWriteSelectedCVs", "caption", 0},     // 17
    {"PushButtonOutputsWriteSelectedCVs", "helptag", 0},     // 18
    {"nav", "nav", 0},                                       // 19
    {"nav", "nav", 2},                                       // 20
    {"nav", "nav", 9},                                       // 21
    {"nav", "nav", 10},                                      // 22
    {"CanvasHorizontalSliderCVSpeed", "helptag", 0},         // 23
    {"HinweisTextDelayBetweenTwoCVReads", "text", 0},        // 24
    {"HinweisTextTimeOutWriteCV", "text", 0},                // 25
    {"CheckBoxLabelReadMotorElements", "text", 0},           // 26
    {"CheckBoxLabelReadLegacyElements", "text", 0},          // 27
    {"CheckBoxLabelReadMiscElements", "text", 0},            // 28
    {"CheckBoxLabelReadSoundElements", "text", 0},           // 29
    {"CheckBoxLabelReadFuncMapElements", "text", 0},         // 30
    {"CheckBoxLabelReadOutputConfigElements", "text", 0},    // 31
    {"CheckBoxLabelReadZuzizuviruSim", "text", 0},           // 32
    {"CheckBoxLabelReadTelemetrieInfos", "text", 0},         // 33
    {"CheckBoxLabelReadSemaphoreKonfig", "text", 0},         // 34
    {"CheckBoxLabelReadBasicM4LocoValues", "text", 0},       // 35
    {"CheckBoxLabelClearValuesOnNewSearch", "text", 0},      // 36
    {"GroupBoxM4RootExpertMode", "caption", 0},              // 37
    {"BevelButtonRepeatGetCV", "caption", 0},                // 38
};

// The English block leaves navigation caption 0 alone; it reads this instead of a caption left
// over from the language shown before.
const char *const kEnglishNavigation0 = "Identify M4";

// The language the rows of a signal-mast pop-up were last written in (they start German).
const char *const kMastLanguage = "mfxMastLanguage";

// Refills a pop-up with rows, keeping the selected row index; no change handler runs.
void refill(QComboBox *popup, const QStringList &rows, int select)
{
    // clear, addItems and setCurrentIndex can each change the current index, and a combo box
    // signals that as if the user had picked a row. The blocker has to stand before the first of
    // them.
    const QSignalBlocker block(popup);
    popup->clear();
    popup->addItems(rows);
    // An index the new rows do not reach becomes -1, no selection: with 5 rows, 4 is kept and 5
    // gives -1. A pop-up that had no selection passes in -1 and keeps it.
    popup->setCurrentIndex(select < rows.size() ? select : -1);
}

} // namespace

QString WindowMfxProgramming::LanguageText(const QString &topic, const QString &argument)
{
    return mfxlang::Text(topic, argument);
}

// ---------------------------------------------------------------------------------------------

void WindowMfxProgramming::setText(QWidget *c, const QString &property, const QString &text)
{
    // A null control is accepted, so callers can hand over the result of a lookup without testing
    // it.
    if (!c)
        return;
    const QSignalBlocker block(c);
    // Only "helptag" is told apart. Any other property name, "text" as well as "caption", ends up
    // as the caption of the control.
    if (property == u"helptag")
        c->setToolTip(text);
    else
        MfxForm::setCaption(c, text);
}

// Answers a text row that refers to what another control shows. The sources are tried in order:
// the control itself, then the text kept for it in this pass, then its table row. False means that
// none of the three exists, and *text is then left untouched.
bool WindowMfxProgramming::textOf(const mfxlang::Lookup &lookup, const QString &what, const QString &name, int index,
                                  QString *text) const
{
    // The text tables mark a control without an index by a negative number, while the form uses
    // kNoIndex. The original index is still needed below, because the keys in lookup.absent are
    // built with it.
    const int member = index < 0 ? MfxForm::kNoIndex : index;
    QWidget *c = pForm->made(name, member);
    // Captions are filed under "caption" whether the row said "text" or "caption". The code that
    // fills lookup.absent folds the names in the same way, and the key would not be found if only
    // one side changed.
    const QString property = what == u"helptag" ? what : QStringLiteral("caption");
    if (!c) {
        // A control of a page not made yet (or outside the pages captioned now): what it would
        // show, the text given in this pass or else its table's.
        const auto it = lookup.absent.constFind(mfxlang::Lookup::Key(property, name, index));
        // This text goes before the table's, since the table still holds the caption from before
        // this pass.
        if (it != lookup.absent.constEnd()) {
            *text = *it;
            return true;
        }
        const MfxFormRow *row = pForm->tableRow(name, member);
        if (!row)
            return false;
        *text = what == u"helptag" ? row->value(QStringLiteral("HelpTag")) : row->caption;
        return true;
    }
    *text = what == u"helptag" ? c->toolTip() : MfxForm::captionOf(c);
    return true;
}

// Runs the language block first, then the common rows, then the pages. The order matters because a
// row may quote the text of another control or a navigation caption and gets whatever that shows
// at the moment of evaluation. Running it again with the same language is possible; the status
// hint is then written anew.
void WindowMfxProgramming::AdjustToLanguage(qint64 deviceKind)
{
    // The pages not made yet are captioned when they are made.
    const MfxForm::Scope hold(*pForm);
    // The old value is kept and put back at the end instead of plain false, so a call made while
    // another one is running does not end the outer one's adjusting state early.
    const bool was = WeAreAdjustingToLanguage;
    WeAreAdjustingToLanguage = true;
    // The device kind decides which hint rows apply: 13 and 14 take block rows 2 and 3, 9 takes
    // rows 4 and 5, and any other kind takes neither pair.
    const bool central = deviceKind == 13 || deviceKind == 14;
    const bool serial = deviceKind == 9;
    mfxlang::Lookup lookup;
    lookup.deviceName = deviceKind == 13   ? QStringLiteral("CS2")
                        : deviceKind == 14 ? QStringLiteral("CS3")
                        : serial           ? QStringLiteral("CC-Schnitte-2")
                                           : QStringLiteral("CS");
    // Both callbacks are held by lookup and refer to this window, and this one also to lookup
    // itself. They are valid only during this call, so lookup must not be stored beyond it.
    lookup.control = [this, &lookup](const QString &what, const QString &name, int index, QString *text) {
        return textOf(lookup, what, name, index, text);
    };
    lookup.navigation = [this](int row) { return GetTabPanelCaption(row); };

    // Set ahead of the block so that row 38, where a language has one, can replace it. A language
    // without that row shows "R" and not the caption of the language before.
    setText(pForm->control(QStringLiteral("BevelButtonRepeatGetCV")), QStringLiteral("caption"), QStringLiteral("R"));
    const qint64 language = App::get().gLanguage;

    // The language block.
    for (const mfxlang::BlockRow &r : mfxlang::Block(language)) {
        // Guards the access to kBlockRows: row 0 is the empty entry and 39 would lie behind the
        // end.
        if (r.row < 1 || r.row > 38)
            continue;
        // Rows 2 and 4 write the same label, and so do 3 and 5. Without these two tests the later
        // pair would overwrite the earlier one whatever the device is.
        if ((r.row == 2 || r.row == 3) && !central)
            continue;
        if ((r.row == 4 || r.row == 5) && !serial)
            continue;
        const BlockTarget &t = kBlockRows[r.row];
        // Evaluated row by row and not in advance, so a row can pick up the text an earlier row
        // has just set.
        const QString text = mfxlang::Evaluate(r.text, &lookup);
        const QString property = QString::fromLatin1(t.property);
        if (property == u"title") {
            setWindowTitle(text);
        } else if (property == u"nav") {
            SetTabPanelCaption(t.nav, text);
        } else if (property == u"status") {
            // The hint comes back on every pass, in plain black; an error stays on screen
            // until the next request or entry empties it.
            if (!pStatusIsError || StatusText().isEmpty())
                SetStatusText(text);
        } else {
            // A control that is not there leaves its text in lookup.absent, where textOf finds it
            // when a later row quotes that control. The index -1 in the key stands for a control
            // without an index.
            const QString name = QString::fromLatin1(t.name);
            if (QWidget *c = pForm->control(name))
                setText(c, property, text);
            else
                lookup.absent.insert(mfxlang::Lookup::Key(property == u"helptag" ? property : QStringLiteral("caption"), name, -1), text);
        }
    }
    // Languages 1 to 9 and 11 are left out here. For any other number, 10 or 12 for instance,
    // navigation entry 0 gets the fixed caption.
    if (!((language >= 1 && language <= 9) || language == 11))
        SetTabPanelCaption(0, QString::fromLatin1(kEnglishNavigation0));

    // The common rows; the rows of one loop run together for each index.
    const QList<mfxlang::CommonRow> &rows = mfxlang::DefaultTables().common;
    // Cuts the common rows into groups. Neighbouring rows with the same non-empty loop text form
    // one group, and a row without a loop is a group of its own. Rows with equal loop text that
    // are separated by another row run as two loops, one after the other.
    for (qsizetype n = 0; n < rows.size();) {
        qsizetype end = n + 1;
        if (!rows.at(n).loop.isEmpty())
            while (end < rows.size() && rows.at(end).loop == rows.at(n).loop)
                ++end;
        if (rows.at(n).loop.isEmpty()) {
            applyCommonRow(rows.at(n), lookup, language);
        } else {
            // The range is what follows the last colon of the loop text. A loop ending in ":0..3"
            // gives first 0 and last 3, and so the indexes 0, 1, 2 and 3.
            const QString range = rows.at(n).loop.section(u':', -1);
            const int first = range.section(QStringLiteral(".."), 0, 0).toInt();
            const QString lastText = range.section(QStringLiteral(".."), 1, 1);
            QList<int> indexes;
            // An open end takes the indexes the form knows for the target of the group's first
            // row, from first upwards. The other rows of the group run with these same indexes,
            // even if their own targets have more or fewer members.
            if (lastText == u"*") {
                for (int i : pForm->indexes(rows.at(n).target))
                    if (i >= first)
                        indexes << i;
            } else {
                for (int i = first; i <= lastText.toInt(); ++i)
                    indexes << i;
            }
            // The index is the outer loop and the rows the inner one. All rows are done for index
            // 0 before any is done for index 1, so a row can quote what the row above it set for
            // the same index.
            for (int i : std::as_const(indexes)) {
                lookup.loopIndex = i;
                for (qsizetype k = n; k < end; ++k)
                    applyCommonRow(rows.at(k), lookup, language);
            }
        }
        n = end;
    }

    // What a page captions beyond the tables (its own lists, texts that follow the decoder).
    for (const auto &page : pPages)
        page->AdjustToLanguage();
    // Put back only after the pages have run, so their change handlers can still see that the
    // texts are being adjusted.
    WeAreAdjustingToLanguage = was;
    remember({PastStep::Captioned, language, deviceKind, false});
}

// Carries out one common row for the language. The row either starts a routine (property "op"),
// sets a navigation caption, or writes a text to a control, a list heading or a list cell. Loop
// rows come here once per index, with the index in lookup.loopIndex.
void WindowMfxProgramming::applyCommonRow(const mfxlang::CommonRow &r, mfxlang::Lookup &lookup, qint64 language)
{
    if (!r.AppliesTo(language))
        return;
    // -2 in the table means the index of the running loop. Other values are used as they stand,
    // and a negative one leads to the control without an index.
    const int index = r.index == -2 ? lookup.loopIndex : r.index;
    // For an "op" row the text is the name of a routine and is not evaluated. A name that matches
    // none of the cases changes nothing.
    if (r.property == u"op") {
        if (r.text == u"headings")
            AdjustListBoxHeadingsToLanguage();
        else if (r.text == u"listrows")
            AdjustListBoxRowsToLanguage();
        else if (r.text == u"bottombuttons") {
            for (const char *name : {"ListBottomCharSizeDec", "ListBottomCharSizeInc", "ListBottomShowTaskmenu"})
                if (auto *b = ctl<BottomButton>(QString::fromLatin1(name)))
                    b->AdjustHelpTagToLanguage();
        } else {
            // The remaining routines each work on one pop-up, the row's target. It may be null
            // here, and each of them checks for that itself.
            auto *popup = ctl<QComboBox>(r.target, index < 0 ? MfxForm::kNoIndex : index);
            if (r.text == u"prefixbyte")
                AdjustPrefixBytePopupToLanguage(popup);
            else if (r.text == u"decodertype")
                AdjustSelectDecoderTypePopupToLanguage(popup);
            else if (r.text == u"crossfade")
                AdjustUeberblendenPopupToLanguage(popup);
            else if (r.text == u"movement")
                AdjustBewegungsmusterPopupToLanguage(popup);
            else if (r.text == u"mast0" || r.text == u"mast1")
                AdjustSignalmastPopupToLanguage(popup, r.text == u"mast0" ? 0 : 1);
        }
        return;
    }
    // Reset for each row, since lookup is shared by the whole pass and a gap met in one row would
    // otherwise suppress all rows after it.
    lookup.missing = false;
    const QString text = mfxlang::Evaluate(r.text, &lookup);
    // A copy of a control that neither exists nor got a text in this call changes nothing.
    if (lookup.missing)
        return;
    if (r.target == u"nav") {
        // The number after the colon in the property is the navigation entry, so a property ending
        // in ":9" captions entry 9.
        SetTabPanelCaption(r.property.section(u':', 1).toInt(), text);
        return;
    }
    QWidget *c = pForm->control(r.target, index < 0 ? MfxForm::kNoIndex : index);
    if (!c) {
        // Only captions and help tags are kept for absent controls, as these are the two things
        // textOf can be asked for. Headings and cells of an absent list are dropped.
        if (r.property == u"caption" || r.property == u"text" || r.property == u"helptag")
            lookup.absent.insert(mfxlang::Lookup::Key(r.property == u"helptag" ? r.property : QStringLiteral("caption"),
                                                      r.target, index),
                                 text);
        return;
    }
    if (r.property.startsWith(QLatin1String("heading:"))) {
        if (auto *list = qobject_cast<ListBoxBasic *>(c))
            list->SetHeading(r.property.section(u':', 1).toInt(), text);
    } else if (r.property.startsWith(QLatin1String("cell:"))) {
        // The property reads cell, row, column: "cell:3:1" is row 3, column 1. A list that is
        // shorter or narrower than the table expects is left as it is.
        const int row = r.property.section(u':', 1, 1).toInt();
        const int column = r.property.section(u':', 2, 2).toInt();
        if (auto *list = qobject_cast<ListBoxBasic *>(c); list && row < list->RowCount() && column < list->ColumnCount())
            list->SetCell(row, column, text);
    } else {
        setText(c, r.property, text);
    }
}

// ---------------------------------------------------------------------------------------------
// pop-ups

void WindowMfxProgramming::AdjustPrefixBytePopupToLanguage(QComboBox *popup)
{
    // The five rows are in a fixed order and the selection is carried over by index, so a
    // translation may change the words but not the order. The current index is read as an
    // argument, before refill empties the pop-up.
    if (!popup)
        return;
    App &app = App::get();
    refill(popup,
           {QStringLiteral("F15 - ") + app.LanguageStringSendByte() + QStringLiteral(" 01h"),
            QStringLiteral("F31 - ") + app.LanguageStringSendByte() + QStringLiteral(" 02h"),
            QStringLiteral("SUSI - ") + app.LanguageStringSendByte() + QStringLiteral(" 03h"),
            QStringLiteral("Automatic - ") + app.LanguageStringSendByte() + QStringLiteral(" 04h"),
            app.LanguageStringNoChanges()},
           popup->currentIndex());
}

// Compares the given pop-up with the one each mapping page reports, so a null pointer or a foreign
// pop-up has no effect.
void WindowMfxProgramming::AdjustSelectDecoderTypePopupToLanguage(QComboBox *popup)
{
    // The mapping page owns the decoder-type pop-up and its rows.
    for (const auto &page : pPages)
        if (auto *mapping = dynamic_cast<MfxPageMapping *>(page.get()); mapping && popup && mapping->TypePopup() == popup)
            mapping->AdjustSelectDecoderTypePopupToLanguage();
}

void WindowMfxProgramming::AdjustUeberblendenPopupToLanguage(QComboBox *popup)
{
    if (popup)
        refill(popup, mfxlang::PopupRows(QStringLiteral("crossfade")), popup->currentIndex());
}

void WindowMfxProgramming::AdjustBewegungsmusterPopupToLanguage(QComboBox *popup)
{
    if (popup)
        refill(popup, mfxlang::PopupRows(QStringLiteral("movement")), popup->currentIndex());
}

void WindowMfxProgramming::AdjustSignalmastPopupToLanguage(QComboBox *popup, int signalType)
{
    if (!popup)
        return;
    // The rows stand for the mast types at fixed positions, so the index is the type.
    const qint64 language = App::get().gLanguage;
    // The marker is a dynamic property of the pop-up, so each mast pop-up keeps its own. A pop-up
    // without a marker counts as language 2, the one its rows start in; for language 2 it is
    // therefore not refilled the first time.
    const QVariant built = popup->property(kMastLanguage);
    if ((built.isValid() ? built.toLongLong() : 2) == language)
        return;
    // Written together with the refill. If only one of the two happened, the test above would
    // later skip a pop-up with stale rows or refill one that is up to date.
    popup->setProperty(kMastLanguage, language);
    refill(popup, mfxlang::PopupRows(signalType == 0 ? QStringLiteral("mast0") : QStringLiteral("mast1")),
           popup->currentIndex());
    const QSignalBlocker block(popup);
    popup->setToolTip(signalType == 0 ? App::get().LanguageStringHauptsignal() : App::get().LanguageStringVorsignal());
}

// ---------------------------------------------------------------------------------------------
// lists

void WindowMfxProgramming::AdjustListBoxHeadingsToLanguage()
{
    // Several lists share headings, and these are read back from the list that was captioned
    // first. The order is therefore fixed: the speed list gives the value heading, the description
    // list the index heading and the element list the meaning heading.
    App &app = App::get();
    const auto list = [this](const char *name, int index = MfxForm::kNoIndex) {
        return ctl<ListBoxBasic>(QString::fromLatin1(name), index);
    };
    // Passes over a missing list and a column the list does not have, so the calls below need no
    // tests of their own.
    const auto heading = [](ListBoxBasic *l, int column, const QString &text) {
        if (l && column < l->ColumnCount())
            l->SetHeading(column, text);
    };
    // Returns what the list shows now, or the fallback if the list or the column is missing. Lists
    // that copy a heading thus get a text in either case.
    const auto headingOf = [](ListBoxBasic *l, int column, const QString &fallback) {
        return l && column < l->ColumnCount() ? l->Heading(column) : fallback;
    };
    ListBoxBasic *speed = list("ListboxCVSpeed");
    heading(speed, 0, LanguageText(QStringLiteral("LanguageTextSpeedstep")));
    heading(speed, 1, app.LanguageStringValue());
    const QString value = headingOf(speed, 1, app.LanguageStringValue());
    ListBoxBasic *elements = list("ListboxM4RootElements");
    ListBoxBasic *offsets = list("ListboxM4RootGroupOffsets");
    ListBoxBasic *versions = list("ListboxM4VersionStrings");
    ListBoxBasic *description = list("ListboxM4RootBlockbeschreibung");
    heading(elements, 2, LanguageText(QStringLiteral("LanguageTextMeaning")));
    heading(offsets, 2, LanguageText(QStringLiteral("LanguageTextContents")));
    heading(versions, 0, QStringLiteral(" "));
    heading(versions, 1, app.LanguageStringVersion());
    heading(versions, 2, LanguageText(QStringLiteral("LanguageTextDatum")));
    heading(description, 0, QStringLiteral("Idx"));
    heading(description, 1, value);
    const QString idx = headingOf(description, 0, QStringLiteral("Idx"));
    for (ListBoxBasic *l : {elements, offsets}) {
        heading(l, 0, idx);
        heading(l, 1, value);
    }
    const QString meaning = headingOf(elements, 2, LanguageText(QStringLiteral("LanguageTextMeaning")));
    const QString size = app.LanguageStringSize();
    // The directory lists are an indexed family, and the form says which members there are. They
    // get the headings collected above, so this loop must stay behind those assignments.
    for (int i : pForm->indexes(QStringLiteral("ListboxM4Directory"))) {
        ListBoxBasic *d = list("ListboxM4Directory", i);
        heading(d, 0, idx);
        heading(d, 1, value);
        heading(d, 2, meaning);
        heading(d, 3, size);
    }
    ListBoxBasic *outputs = list("ListboxOutputs");
    // Without a heading row the output list is skipped as a whole. Columns 0 and 3 are not in the
    // table and keep the heading they have.
    if (outputs && outputs->HasHeading()) {
        const std::pair<int, QString> columns[] = {
            {1, app.LanguageStringName()},
            {2, LanguageText(QStringLiteral("LanguageTextType"))},
            {4, LanguageText(QStringLiteral("LanguageTextMode"))},
            {5, LanguageText(QStringLiteral("LanguageTextDimmer"))},
            {6, LanguageText(QStringLiteral("LanguageTextBlinkingStyle"))},
            {7, LanguageText(QStringLiteral("LanguageTextParameter"))},
            {8, LanguageText(QStringLiteral("LanguageTextSndType"))},
            {9, app.LanguageStringVolume()}};
        for (const auto &[column, text] : columns)
            heading(outputs, column, text);
    }
    // The mapping lists re-caption themselves through their page (MfxPage::AdjustToLanguage).
}

void WindowMfxProgramming::AdjustListBoxRowsToLanguage()
{
    auto *versions = ctl<ListBoxBasic>(QStringLiteral("ListboxM4VersionStrings"));
    // All seven labels are written or none. A list with fewer rows is left alone, which also keeps
    // SetCell within the list.
    if (!versions || versions->RowCount() < 7)
        return;
    const QStringList words = mfxlang::PopupRows(QStringLiteral("versionrows"));
    // The order of the labels is the order of the rows in the list. Only entries 1 and 2 of the
    // word list are used, and value() gives an empty label if the list is too short.
    const QString labels[7] = {LanguageText(QStringLiteral("LanguageTextHersteller")), words.value(1), words.value(2),
                               QStringLiteral("Bootloader"), QStringLiteral("Firmware"), QStringLiteral("Hardcode"),
                               App::get().LanguageStringProtocol()};
    for (int row = 0; row < 7; ++row)
        versions->SetCell(row, 0, labels[row]);
}
