// Shared fragments of the text catalogue tests.
#pragma once

#include "app/App.h"
#include "platform/Sonderzeichen.h"

#include <functional>
#include <ostream>
#include <vector>

// Failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace Qt::StringLiterals;

struct GivenText
{
    qint64 code;
    const char *text; // UTF-8, special-character entries written as <entry>
};

struct TextFunctionCase
{
    const char *name;
    std::function<QString()> call;
    std::vector<qint64> ownCodes;     // codes with a wording of their own
    std::vector<qint64> englishCodes; // of those, the ones whose wording is the English one
    std::vector<GivenText> given;     // code 0 is the English text
};

// Every special-character entry with its name.
struct NamedEntry
{
    const char *name;
    QString &entry;
};

inline std::vector<NamedEntry> allSonderzeichen()
{
    using namespace Sonderzeichen;
    return {{"cCR", cCR},       {"cCmdSign", cCmdSign}, {"cDegree", cDegree}, {"cDot", cDot},
            {"cGAa", cGAa},     {"cGAe", cGAe},         {"cGAg", cGAg},       {"cGAO", cGAO},
            {"cGEa", cGEa},     {"cGEg", cGEg},         {"cGOe", cGOe},       {"cGUa", cGUa},
            {"cGUe", cGUe},     {"ckaa", ckaa},         {"ckac", ckac},       {"ckae", ckae},
            {"ckag", ckag},     {"ckalige", ckalige},   {"ckan", ckan},       {"ckao", ckao},
            {"ckccedille", ckccedille}, {"ckea", ckea}, {"ckec", ckec},       {"cked", cked},
            {"ckeg", ckeg},     {"ckia", ckia},         {"ckic", ckic},       {"ckid", ckid},
            {"cknt", cknt},     {"ckoa", ckoa},         {"ckoc", ckoc},       {"ckoe", ckoe},
            {"ckog", ckog},     {"ckon", ckon},         {"ckoo", ckoo},       {"ckua", ckua},
            {"ckue", ckue},     {"ckug", ckug},         {"csz", csz}};
}

// Gives every entry the marker <name> for the lifetime of the object, so a joined text shows
// which entry stands where; the start-up values come back afterwards.
class MarkedSonderzeichen
{
public:
    MarkedSonderzeichen()
    {
        for (const NamedEntry &e : allSonderzeichen())
            e.entry = u'<' + QString::fromLatin1(e.name) + u'>';
    }
    ~MarkedSonderzeichen() { Sonderzeichen::InitSonderzeichen(); }
};
