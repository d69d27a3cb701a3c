#pragma once
#include <QString>

// Every word of the raw-sending window in the language of App::gLanguage and for an input mode:
// title, captions, the hint above the input field with its help tag, and the long help text of
// the help window's sending page. Language codes without texts of their own give English.
struct DirectSendingTexts
{
    QString title;
    QString sendCaption;
    QString modeLabel;
    QString appendCR;
    QString appendLF;
    QString appendXOR;
    QString interfaceName;
    QString hint;
    QString helpParagraph; // the hint's help tag and the first paragraph of longHelp
    QString longHelp;

    // `serial`: the serial CAN interface is the link in use (the hint names it).
    static DirectSendingTexts For(bool asciiMode, bool serial);
    // The messages of the reply list, in the same languages.
    static QString NotSent();
    static QString NoReply(qint64 seconds);
    // `where`: the character in quotes and its position in brackets.
    static QString InvalidCharacter(qint64 line, const QString &where);
    static QString EmptyFrame();
    // The field holds no bytes to send.
    static QString NothingToSend();
};
