/*
 * Reads the TAB-separated language tables and turns their expressions into finished texts.
 * ReadTables fills one Tables object from four files, and DefaultTables keeps the copy that the
 * text, pop-up and block queries share. A text or pop-up query picks the rows of a language, falls
 * back to code 0, and passes them to Evaluate, which joins what the pieces yield; block rows are
 * handed out unevaluated. A piece may name another text function, so evaluation can go back
 * through Text into the tables. Short rows and files that cannot be opened are noted in
 * Tables::errors instead of ending the read.
 */
#include "mfx/form/MfxLanguageTables.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "platform/Pictures.h"

#include <QFile>
#include <QRegularExpression>

namespace mfxlang {

namespace {

// Lines of a table file without comments, blank lines and the heading line, split at TABs;
// each with its line number.
QList<std::pair<int, QStringList>> readRows(const QString &path, int columns, QStringList &errors)
{
    QList<std::pair<int, QStringList>> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        errors << path + QStringLiteral(": missing");
        return rows;
    }
    // The lines are cut out of the text without a string each; only the cells are kept.
    const QString text = QString::fromUtf8(f.readAll());
    // The views cut from here on point into text, so text must stay unchanged until the last cell
    // has been copied with toString.
    const QStringView all(text);
    rows.reserve(text.count(u'\n') + 1);
    bool heading = true;
    int n = 0;
    // The ++n also runs after a continue, so n + 1 is the line number in the file, comments and
    // blanks counted. A file ending in a line feed gives one more pass with start equal to the
    // size; that line is empty and is skipped.
    for (qsizetype start = 0; start <= all.size(); ++n) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        QStringView line = all.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The first line that is neither blank nor a comment counts as the heading whatever it
        // says, so a table without one would lose its first row.
        if (heading) {
            heading = false;
            continue;
        }
        const QList<QStringView> parts = line.split(u'\t');
        // A short row is reported and left out, so callers may use at() for the columns they asked
        // for without checking the size.
        if (parts.size() < columns) {
            errors << path + u':' + QString::number(n + 1) + QStringLiteral(": too few columns");
            continue;
        }
        // Empty cells at the end go only beyond the required columns. With columns = 4, a row of
        // four cells and two trailing TABs keeps 4 cells, while an empty fourth cell stays.
        qsizetype kept = parts.size();
        while (kept > columns && parts.at(kept - 1).isEmpty())
            --kept;
        QStringList cells;
        cells.reserve(kept);
        for (qsizetype c = 0; c < kept; ++c)
            cells << parts.at(c).toString();
        rows.append({n + 1, std::move(cells)});
    }
    return rows;
}

// Gives null for an unknown name, which the caller can tell from a known string that is empty. The
// table holds pointers, so the string's content is read at the moment of use.
const QString *special(const QString &name)
{
    using namespace Sonderzeichen;
    static const QHash<QString, const QString *> names = {
        {QStringLiteral("cCR"), &cCR},     {QStringLiteral("cGAa"), &cGAa},   {QStringLiteral("cGAe"), &cGAe},
        {QStringLiteral("cGAg"), &cGAg},   {QStringLiteral("cGAO"), &cGAO},   {QStringLiteral("cGEa"), &cGEa},
        {QStringLiteral("cGEg"), &cGEg},   {QStringLiteral("cGOe"), &cGOe},   {QStringLiteral("cGUa"), &cGUa},
        {QStringLiteral("cGUe"), &cGUe},   {QStringLiteral("ckaa"), &ckaa},   {QStringLiteral("ckac"), &ckac},
        {QStringLiteral("ckae"), &ckae},   {QStringLiteral("ckag"), &ckag},   {QStringLiteral("ckalige"), &ckalige},
        {QStringLiteral("ckan"), &ckan},   {QStringLiteral("ckao"), &ckao},   {QStringLiteral("ckccedille"), &ckccedille},
        {QStringLiteral("ckea"), &ckea},   {QStringLiteral("ckec"), &ckec},   {QStringLiteral("cked"), &cked},
        {QStringLiteral("ckeg"), &ckeg},   {QStringLiteral("ckia"), &ckia},   {QStringLiteral("ckic"), &ckic},
        {QStringLiteral("ckid"), &ckid},   {QStringLiteral("cknt"), &cknt},   {QStringLiteral("ckoa"), &ckoa},
        {QStringLiteral("ckoc"), &ckoc},   {QStringLiteral("ckoe"), &ckoe},   {QStringLiteral("ckog"), &ckog},
        {QStringLiteral("ckon"), &ckon},   {QStringLiteral("ckoo"), &ckoo},   {QStringLiteral("ckua"), &ckua},
        {QStringLiteral("ckue"), &ckue},   {QStringLiteral("ckug"), &ckug},   {QStringLiteral("csz"), &csz},
    };
    return names.value(name);
}

using SharedText = QString (AppTexts::*)() const;
// Maps a name to the method, not to its text: the hash is built once, but the method is called
// anew for each evaluation and answers for the application's state at that time.
SharedText sharedText(const QString &name)
{
    static const QHash<QString, SharedText> names = {
        {QStringLiteral("LanguageStringAdresse"), &AppTexts::LanguageStringAdresse},
        {QStringLiteral("LanguageStringAnzahl"), &AppTexts::LanguageStringAnzahl},
        {QStringLiteral("LanguageStringCancel"), &AppTexts::LanguageStringCancel},
        {QStringLiteral("LanguageStringClearAllMarkings"), &AppTexts::LanguageStringClearAllMarkings},
        {QStringLiteral("LanguageStringConnected"), &AppTexts::LanguageStringConnected},
        {QStringLiteral("LanguageStringDiesel"), &AppTexts::LanguageStringDiesel},
        {QStringLiteral("LanguageStringDrehscheibe"), &AppTexts::LanguageStringDrehscheibe},
        {QStringLiteral("LanguageStringFunctionMapping"), &AppTexts::LanguageStringFunctionMapping},
        {QStringLiteral("LanguageStringFunctionRange"), &AppTexts::LanguageStringFunctionRange},
        {QStringLiteral("LanguageStringHauptsignal"), &AppTexts::LanguageStringHauptsignal},
        {QStringLiteral("LanguageStringHelp"), &AppTexts::LanguageStringHelp},
        {QStringLiteral("LanguageStringKehre"), &AppTexts::LanguageStringKehre},
        {QStringLiteral("LanguageStringKohle"), &AppTexts::LanguageStringKohle},
        {QStringLiteral("LanguageStringLicht"), &AppTexts::LanguageStringLicht},
        {QStringLiteral("LanguageStringLongAddress"), &AppTexts::LanguageStringLongAddress},
        {QStringLiteral("LanguageStringModuleNumber"), &AppTexts::LanguageStringModuleNumber},
        {QStringLiteral("LanguageStringName"), &AppTexts::LanguageStringName},
        {QStringLiteral("LanguageStringProtocol"), &AppTexts::LanguageStringProtocol},
        {QStringLiteral("LanguageStringRead"), &AppTexts::LanguageStringRead},
        {QStringLiteral("LanguageStringReadAllCVs"), &AppTexts::LanguageStringReadAllCVs},
        {QStringLiteral("LanguageStringReadOnly"), &AppTexts::LanguageStringReadOnly},
        {QStringLiteral("LanguageStringSand"), &AppTexts::LanguageStringSand},
        {QStringLiteral("LanguageStringSequence"), &AppTexts::LanguageStringSequence},
        {QStringLiteral("LanguageStringSounds"), &AppTexts::LanguageStringSounds},
        {QStringLiteral("LanguageStringSubAddresses"), &AppTexts::LanguageStringSubAddresses},
        {QStringLiteral("LanguageStringValue"), &AppTexts::LanguageStringValue},
        {QStringLiteral("LanguageStringVersion"), &AppTexts::LanguageStringVersion},
        {QStringLiteral("LanguageStringVorsignal"), &AppTexts::LanguageStringVorsignal},
        {QStringLiteral("LanguageStringWait"), &AppTexts::LanguageStringWait},
        {QStringLiteral("LanguageStringWater"), &AppTexts::LanguageStringWater},
        {QStringLiteral("LanguageStringWrite"), &AppTexts::LanguageStringWrite},
        {QStringLiteral("LanguageStringWriteAllCVs"), &AppTexts::LanguageStringWriteAllCVs},
        {QStringLiteral("LanguageStringZuzizuviru"), &AppTexts::LanguageStringZuzizuviru},
        {QStringLiteral("LanguageStringSendByte"), &AppTexts::LanguageStringSendByte},
        {QStringLiteral("LanguageStringNoChanges"), &AppTexts::LanguageStringNoChanges},
        {QStringLiteral("LanguageStringType"), &AppTexts::LanguageStringType},
        {QStringLiteral("LanguageStringSize"), &AppTexts::LanguageStringSize},
        {QStringLiteral("LanguageStringSelectDecoderType"), &AppTexts::LanguageStringSelectDecoderType},
        {QStringLiteral("LanguageDecimalSeparator"), &AppTexts::LanguageDecimalSeparator},
    };
    return names.value(name, nullptr);
}

// The pieces of an expression, split at " + " outside quotes and backticks.
QStringList pieces(const QString &e)
{
    QStringList out;
    QString cur;
    bool quote = false, tick = false;
    for (qsizetype i = 0; i < e.size(); ++i) {
        const QChar c = e.at(i);
        if (c == u'"' && !tick)
            quote = !quote;
        else if (c == u'`' && !quote)
            tick = !tick;
        // The separator counts only outside quotes and backticks: "A + B" + argument, with the
        // quotes written in the table, gives the two pieces "A + B" and argument. The i += 2 below
        // and the loop's own ++i together step over its three characters.
        if (!quote && !tick && e.mid(i, 3) == QLatin1String(" + ")) {
            out << cur;
            cur.clear();
            i += 2;
            continue;
        }
        cur += c;
    }
    // The rest after the last separator is a piece too, so an empty expression yields one empty
    // piece, which evaluates to an empty text.
    out << cur;
    return out;
}

// "Name(3)" / "Name(i)" / "Name" -> name and index (-1 none, the loop index for i).
std::pair<QString, int> controlRef(QString ref, int loopIndex)
{
    ref.remove(u'`');
    const qsizetype open = ref.indexOf(u'(');
    if (open < 0 || !ref.endsWith(u')'))
        return {ref, -1};
    // For Name(3) the bracket is at 4 and the size is 7, so 7 - 4 - 2 = 1 character is taken.
    // Anything but i that is no number becomes index 0.
    const QString inner = ref.mid(open + 1, ref.size() - open - 2);
    return {ref.left(open), inner == u"i" ? loopIndex : inner.toInt()};
}

// The order of the tests decides the meaning. Quoted text comes first, so a literal that reads
// like a keyword stays a literal, and the pieces that need the window come last because they work
// only with a lookup.
QString evaluatePiece(const QString &p, Lookup *lookup, const QString &argument)
{
    if (p.size() >= 2 && p.startsWith(u'"') && p.endsWith(u'"'))
        return p.mid(1, p.size() - 2);
    if (p == u"argument")
        return argument;
    if (p.size() > 2 && p.startsWith(u'{') && p.endsWith(u'}')) {
        const QString *s = special(p.mid(1, p.size() - 2));
        return s ? *s : QString();
    }
    // The hexadecimal number becomes a single UTF-16 unit, so U+030A gives one combining character
    // that attaches to the text before it.
    if (p.startsWith(QLatin1String("U+")))
        return QString(QChar(char16_t(p.mid(2).toUInt(nullptr, 16))));
    if (p == u"separator")
        return App::get().LanguageDecimalSeparator();
    if (p.startsWith(u'`')) {
        // `Name` with an optional ("argument") or (false) behind it.
        const qsizetype close = p.indexOf(u'`', 1);
        QString name = p.mid(1, close - 1);
        QString rest = p.mid(close + 1).trimmed();
        // The argument may also stand inside the backticks. For a name written as X("K") this
        // moves ("K") into rest and leaves X, so both spellings go the same way from here.
        if (const qsizetype open = name.indexOf(u'('); open > 0 && name.endsWith(u')')) {
            rest = name.mid(open);
            name = name.left(open);
        }
        QString arg;
        // The form with "K" is rewritten to ("K"), again to share the bracket handling below.
        if (rest.startsWith(QLatin1String("with ")))
            rest = QStringLiteral("(") + rest.mid(5) + u')';
        if (rest.startsWith(u'(') && rest.endsWith(u')'))
            arg = rest.mid(1, rest.size() - 2);
        // Special characters are looked up before texts, so a name found in both places gives the
        // character.
        if (const QString *s = special(name))
            return *s;
        if (name.startsWith(QLatin1String("App."))) {
            const QString fn = name.mid(4);
            // This shared text takes a flag and therefore does not fit the SharedText signature.
            // Only the word true sets it; a missing or different argument counts as false.
            if (fn == u"LanguageStringPreferences")
                return App::get().LanguageStringPreferences(arg == u"true");
            if (SharedText t = sharedText(fn))
                return (App::get().*t)();
            return {};
        }
        // The quotes are taken off only here, since the argument above is compared as a bare word.
        if (arg.startsWith(u'"') && arg.endsWith(u'"'))
            arg = arg.mid(1, arg.size() - 2);
        // The named text is evaluated without the lookup, so pieces in it that ask for a control,
        // the device name or #i come out empty.
        return Text(name, arg);
    }
    if (lookup) {
        static const QRegularExpression number(QStringLiteral("^#i([+-]\\d+)?$"));
        // With loopIndex 3, #i gives 3 and #i-1 gives 2. Without an offset the captured text is
        // empty and toInt makes it 0.
        if (const auto m = number.match(p); m.hasMatch())
            return QString::number(lookup->loopIndex + m.captured(1).toInt());
        if (p == u"device name")
            return lookup->deviceName;
        if (p.startsWith(QLatin1String("navigation caption ")))
            return lookup->navigation ? lookup->navigation(p.mid(19).toInt()) : QString();
        // The lookup knows the kinds without spaces, so "help tag" is passed on as "helptag".
        for (const char *what : {"caption", "text", "help tag"}) {
            const QString prefix = QString::fromLatin1(what) + QStringLiteral(" of ");
            if (p.startsWith(prefix) && lookup->control) {
                const auto [name, index] = controlRef(p.mid(prefix.size()), lookup->loopIndex);
                QString text;
                // The flag is only ever set here, not cleared; a caller that wants the answer for
                // one expression has to reset it before evaluating.
                if (!lookup->control(QString::fromLatin1(what).remove(u' '), name, index, &text))
                    lookup->missing = true;
                return text;
            }
        }
    }
    // A piece that nothing recognised adds no text and raises no error.
    return {};
}

} // namespace

// The condition is a comma list of codes, turned round by a leading "!". For "!1,11" and language
// 1, listed and negate are both true, so the row does not apply; for language 2 only negate is
// true and it does.
bool CommonRow::AppliesTo(qint64 language) const
{
    if (when.isEmpty() || when == u"all")
        return true;
    const bool negate = when.startsWith(u'!');
    bool listed = false;
    for (const QString &c : when.mid(negate ? 1 : 0).split(u','))
        if (c.trimmed().toLongLong() == language)
            listed = true;
    return listed != negate;
}

// Rows are added in file order, and a missing file leaves its own table empty while the others are
// still read. The second number given to readRows is the count of columns a row must have.
Tables ReadTables(const QString &folder)
{
    Tables t;
    for (const auto &[line, c] : readRows(folder + QStringLiteral("/texts.tsv"), 3, t.errors))
        t.texts[c.at(0)].append({c.at(1).toLongLong(), c.at(2)});
    for (const auto &[line, c] : readRows(folder + QStringLiteral("/blocks.tsv"), 3, t.errors))
        t.blocks[c.at(0).toLongLong()].append({c.at(1).toInt(), c.at(2)});
    for (const auto &[line, c] : readRows(folder + QStringLiteral("/common.tsv"), 4, t.errors)) {
        CommonRow r;
        // The loop index is not known while reading, so -2 stands in for it: Name(i) gives -2, a
        // plain Name gives -1 and Name(3) gives 3.
        const auto [name, index] = controlRef(c.at(0), -2);
        r.target = name;
        r.index = index;
        r.property = c.at(1);
        r.text = c.at(2);
        r.when = c.at(3);
        // The fifth column is optional; value() gives an empty string when the row ends before it.
        r.loop = c.value(4);
        r.line = line;
        t.common.append(r);
    }
    for (const auto &[line, c] : readRows(folder + QStringLiteral("/popups.tsv"), 4, t.errors)) {
        QStringList &rows = t.popups[c.at(0)][c.at(1).toLongLong()];
        const int row = c.at(2).toInt();
        // The list is padded so that a text's position equals its row number, in whatever order
        // the file has them. If row 2 comes first, rows 0 and 1 are empty until their own lines
        // arrive, and a repeated row replaces the earlier one.
        while (rows.size() <= row)
            rows.append(QString());
        rows[row] = c.at(3);
    }
    return t;
}

const Tables &DefaultTables()
{
    // Read on the first call and kept until the program ends, so later changes to the files have
    // no effect and references into the tables stay valid.
    static const Tables tables = ReadTables(platform::resourcesFolder() + QStringLiteral("/mfx/language"));
    return tables;
}

QString Evaluate(const QString &expression, Lookup *lookup, const QString &argument)
{
    QString out;
    for (const QString &p : pieces(expression))
        out += evaluatePiece(p, lookup, argument);
    return out;
}

QString TextFor(const QString &function, qint64 language, const QString &argument)
{
    // The type word is the shared catalogue's.
    if (function == u"LanguageTextType")
        return App::get().LanguageStringType();
    const auto it = DefaultTables().texts.constFind(function);
    if (it == DefaultTables().texts.constEnd())
        return {};
    // Code 0 is only remembered during the scan, because the wanted code may come later in the
    // list. With texts for 0 and 2, language 2 gets its own and language 3 gets that of 0.
    const CodedText *english = nullptr;
    for (const CodedText &t : *it) {
        if (t.code == language)
            return Evaluate(t.text, nullptr, argument);
        if (t.code == 0)
            english = &t;
    }
    return english ? Evaluate(english->text, nullptr, argument) : QString();
}

QString Text(const QString &function, const QString &argument)
{
    return TextFor(function, App::get().gLanguage, argument);
}

QStringList TextFunctions()
{
    QStringList names = DefaultTables().texts.keys();
    // The keys of a QHash come in no fixed order; sorting makes the list the same on each run.
    names.sort();
    return names;
}

QStringList PopupRows(const QString &kind)
{
    const auto &byCode = DefaultTables().popups.value(kind);
    const qint64 language = App::get().gLanguage;
    // The fallback covers the whole list, not single rows: a language with rows of its own shows
    // an empty entry for a gap instead of the English one. An unknown kind gives no rows.
    const QStringList expressions = byCode.contains(language) ? byCode.value(language) : byCode.value(0);
    QStringList rows;
    for (const QString &e : expressions)
        rows << Evaluate(e);
    return rows;
}

const QList<BlockRow> &Block(qint64 language)
{
    const auto &blocks = DefaultTables().blocks;
    const auto it = blocks.constFind(language);
    if (it != blocks.constEnd() && language != 0)
        return *it;
    // The result is a reference, so the empty case needs a list that outlives the call.
    static const QList<BlockRow> none;
    const auto english = blocks.constFind(0);
    return english != blocks.constEnd() ? *english : none;
}

} // namespace mfxlang
