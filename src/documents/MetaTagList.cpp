#include "documents/MetaTagList.h"

#include <QStringList>

namespace {

// The text between the first `open` and the first `close` of the field when `open` stands
// first; false otherwise (a tag missing, or the closing tag ahead of the opening one).
bool between(const QString &field, QStringView open, QStringView close, QString *content)
{
    const qsizetype a = field.indexOf(open, 0, Qt::CaseInsensitive);
    const qsizetype b = field.indexOf(close, 0, Qt::CaseInsensitive);
    if (a < 0 || b < 0 || a >= b)
        return false;
    *content = field.mid(a + open.size(), b - a - open.size());
    return true;
}

} // namespace

void MetaTagList::MetaTagParseAndAddString(const QString &text)
{
    bool keyPending = false;
    const QStringList fields = text.split(u'\t');
    for (const QString &field : fields) {
        QString content;
        if (field.contains(u"<KEY>", Qt::CaseInsensitive)) {
            if (between(field, u"<KEY>", u"</KEY>", &content))
                pairs.append(Pair{content, QString()});
            keyPending = true;
        }
        if (field.contains(u"<STRING>", Qt::CaseInsensitive)) {
            const bool complete = between(field, u"<STRING>", u"</STRING>", &content);
            if (keyPending) {
                if (complete) {
                    if (pairs.isEmpty()) // a key tag never closed, and no pair to take it
                        pairs.append(Pair{QString(), content});
                    else
                        pairs.last().string = content;
                }
                keyPending = false;
            } else if (complete) {
                pairs.append(Pair{content, QString()});
            }
        }
    }
}

QString MetaTagList::MetaTagGenerateString() const
{
    QString result;
    for (const Pair &p : pairs) {
        if (p.key.isEmpty() && p.string.isEmpty())
            continue;
        if (!result.isEmpty())
            result += u'\t';
        result += QStringLiteral("<KEY>") + p.key + QStringLiteral("</KEY>\t<STRING>") + p.string
                  + QStringLiteral("</STRING>");
    }
    return result;
}
