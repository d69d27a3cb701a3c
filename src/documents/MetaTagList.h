#pragma once
#include <QList>
#include <QString>

// A small list of key and string pairs, read from and written as one line of tagged text:
// "<KEY>k</KEY>", a tab, "<STRING>v</STRING>", pieces separated by tabs.
class MetaTagList
{
public:
    struct Pair {
        QString key;
        QString string;
        bool operator==(const Pair &) const = default;
    };

    void MetaTagInitList() { pairs.clear(); }
    // Appends the pairs found in the tagged text (tags in any letter case).
    void MetaTagParseAndAddString(const QString &text);
    // The tagged text of every pair that has a key or a string.
    QString MetaTagGenerateString() const;
    qint64 MetaTagCount() const { return pairs.size(); }

    QList<Pair> pairs;
};
