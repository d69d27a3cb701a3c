#pragma once
#include <QComboBox>

// The pop-up of the five mast types of a signal decoder, for the home signal (SignalType 0)
// or the distant signal (any other type). The row index is the value. It starts with German
// rows and rewrites them in the UI language, keeping the selection.
class SignalmastPopup : public QComboBox
{
    Q_OBJECT
public:
    explicit SignalmastPopup(qint64 signalType = 0, QWidget *parent = nullptr);

    // The language the rows are written in now.
    qint64 pCurrentLanguage = 2;
    // 0 home signal, 1 distant signal (others: distant-signal rows and no help tag).
    qint64 SignalType = 0;

    // Rewrites the rows and the help tag for App::gLanguage; nothing when already in it.
    void AdjustToLanguage();
    // The five rows of a language for a signal type.
    static QStringList Rows(qint64 signalType, qint64 language);
};
