/*
 * Shows the program's settings and writes each change straight into App's fields; there is no OK
 * or Cancel step. The constructor builds the controls and connects them, then Event_Open looks up
 * zlib, InitControls fills the pop-ups from App, and AdjustControlsToLanguage sets the texts,
 * which is repeated whenever the window becomes active. While code fills the pop-ups,
 * WeAreInitializing keeps their change handlers from writing back. The number of remembered files
 * also bounds the rows of the pop-up for files loaded at start.
 */
#include "shell/WindowPreferences.h"
#include "app/ui/ApplicationBar.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/CaptionFit.h"
#include "platform/zlibModule.h"
#include "platform/Resources.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
// The window deletes itself on close (WA_DeleteOnClose), and the QPointer then turns null, so the
// next instance() builds a new window from the current settings.
QPointer<WindowPreferences> gWindow;

// Pop-up rows are bounded: a count far beyond the menu's 255 entries must not build a
// pop-up of millions of rows.
constexpr qint64 kMaxRecentRows = RecentFileList::kMaxCount;

QFont sized(QFont font, int points)
{
    font.setPointSize(points);
    return font;
}

// Caption pieces in UTF-8, all string literals, so the pointers stay valid when the struct is
// returned by value. The window or file name goes between a prefix and its suffix; columnsPrefix
// serves both column check boxes, which differ in the suffix alone.
struct WindowTexts
{
    const char *rememberRecent;
    const char *loadRecent;
    const char *setupPrefix;
    const char *setupSuffix;
    const char *columnsPrefix;
    const char *columnsSuffix;
    const char *extendedSuffix;
};

// Picks the texts by App's language code; a code without a case here, such as 0 or 10, gets the
// English ones. The strings fill WindowTexts by position, so a new field needs a string at the
// same place in every case. For code 2, "Fenster '" + name + "' beim Programmstart anzeigen" makes
// one caption.
WindowTexts textsFor(qint64 language)
{
    switch (language) {
    case 2:
        return {"Anzahl der Menueintraege fuer bisher geladene Dateien:",
                "Anzahl der beim Programmstart automatisch zu ladenden bisherigen Dateien:",
                "Fenster '", "' beim Programmstart anzeigen", "Fenster '",
                ".cs2' mit den ueblichen bekannten Spalten oeffnen",
                ".cs2' mit allen bekannten Spalten oeffnen (+ prg/reg)"};
    case 1:
        return {"Nombre de dossiers recents a se rappeler dans le menu:",
                "Nombre de dossiers recents a charger automatiquement sur le demarrage:",
                "Ouvrez la fenetre '", "' sur le demarrage", "Ouvrez la fenetre '",
                ".cs2' avec plus des legendes connues de defaut",
                ".cs2' avec toutes les legendes connues de defaut (+ prg/reg)"};
    case 3:
        return {"Numero delle lime recenti da ricordarsi nel menu:",
                "Numero delle lime recenti da caricare automaticamente sulla partenza:",
                "Aprite la finestra '", "' sulla partenza", "Aprite la finestra '",
                ".cs2' con titoli conosciuti di difetto",
                ".cs2' con tutti i titoli conosciuti di difetto (+ prg/reg)"};
    case 4:
        return {"Aantal recente dossiers zich in menu te herinneren:",
                "Aantal recente dossiers op opstarten automatisch te laden:",
                "Open het venster '", "' op opstarten", "Open het venster '",
                ".cs2' met bekende standaardtitels",
                ".cs2' met alle bekende standaardtitels (+ prg/reg)"};
    case 5:
        return {"Antal av ny arkivera till minas inne om menyn:",
                "Antal av ny arkivera till lasta automatisk pa uppstatt:",
                "Oeppen foenstren '", "' pa program boerja", "Oeppen foenstren '",
                ".cs2' med foersummelsen rubriken",
                ".cs2' med all kaent foersummelsen rubriken (+ prg/reg)"};
    case 6:
        return {"Numero de archivos recientes a recordar en menu:",
                "Numero de archivos recientes a cargar automaticamente en arranque:",
                "Abra la ventana '", "' en arranque", "Abra la ventana '",
                ".cs2' con los subtitulos sabidos del defecto",
                ".cs2' con todos los subtitulos sabidos del defecto (+ prg/reg)"};
    case 7:
        return {"Antal i seneste arkiver hen til huske i den menu:",
                "Antal i seneste arkiver hen til ladning automatisk oven pa begynder:",
                "Lukke op den vindue '", "' oven pa plan indlede", "Lukke op den vindue '",
                ".cs2' hos simpel bekendt standard billedtekst",
                ".cs2' hos al bekendt standard billedtekst (+ prg/reg)"};
    case 8:
        return {"De numeros documentacaos recentes a recordarem-se na ementa:",
                "De numeros documentacaos recentes a encarregarem automaticamente sobre o arranque:",
                "Abram a janela '", "' sobre o arranque", "Abram a janela '",
                ".cs2' com mais legendas conhecidas de defeito",
                ".cs2' com todas as legendas conhecidas de defeito (+ prg/reg)"};
    case 9:
        return {"Antallet av sister arkiver a erindre inne menyen:",
                "Antallet av sister arkiver a belaste automatisk opp pa oppstart:",
                "Apen vindu '", "' opp pa program innlede", "Apen vindu '",
                ".cs2' med vanlig kjent retten sjarmere ",
                ".cs2' med alle kjent retten sjarmere (+ prg/reg)"};
    case 11:
        return {"メニューで覚えるべき最近のファイルの数:",
                "開始で自動的に荷を積むべき最近のファイルの数:",
                "窓を開けなさい ", " プログラム開始", "窓'を開けなさい ",
                " .cs2 共通の知られていたデフォルトキャプションを使って",
                ".cs2 すべての知られていたデフォルトキャプションを使って (+ prg/reg)"};
    default:
        return {"Number of recent files to remember in the menu:",
                "Number of recent files to load automatically on startup:",
                "Open the window '", "' on program launch", "Open the window '",
                ".cs2' with common known default captions",
                ".cs2' with all known default captions (+ prg/reg)"};
    }
}

// The literals hold characters beyond ASCII (the Japanese texts), so they must be decoded as
// UTF-8.
QString u8(const char *text) { return QString::fromUtf8(text); }

// A check box caption that is wider than its box is broken into lines that fit (the program's
// line breaker); the box shows them one below the other, and the caption whole as its tool tip.
void setWrappedCaption(QCheckBox *box, const QString &caption)
{
    // The same box is captioned again at every activation, so the font is put back before anything
    // is measured; a size left by an earlier fit would give wrong line breaks.
    RestoreCaptionFont(box);
    box->setText(caption);
    const QFontMetrics metrics(box->font());
    // What the box needs besides its text, that is the indicator and the gaps. With a size hint of
    // 560, a text of 535 and a box of 490, the frame is 25 and 465 remain for each line.
    const int frame = box->sizeHint().width() - metrics.size(Qt::TextShowMnemonic, caption).width();
    const int room = box->width() - frame;
    // One line is kept when the caption fits, and also when the frame leaves no room at all, as
    // there is then no width to break to.
    if (box->sizeHint().width() <= box->width() || room <= 0) {
        MarkTextFitted(box, QString());
        FitCaptionToHeight(box);
        return;
    }
    // The lines are measured as shown ("&&" shows one "&").
    QString shown = caption;
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // Each line keeps the blank it ends in, so that the lines read together are the caption.
    const QList<int> starts = BreakIntoLines(shown, box->font(), room).starts;
    QStringList lines;
    // Each entry is the index of a line's first character. Starts 0 and 30 give mid(0, 30) and
    // mid(30, -1), where -1 takes the rest of the text.
    for (qsizetype i = 0; i < starts.size(); ++i)
        lines << shown.mid(starts.at(i), i + 1 < starts.size() ? starts.at(i + 1) - starts.at(i) : -1);
    // The lines now hold single "&" signs, which a check box would read as mnemonics, so they go
    // through literalCaption before they are set.
    box->setText(MenuBarModel::literalCaption(lines.join(u'\n')));
    FitCaptionToHeight(box);
    MarkTextFitted(box, caption);
}
} // namespace

WindowPreferences *WindowPreferences::instance()
{
    if (!gWindow)
        gWindow = new WindowPreferences();
    return gWindow;
}

// Null while no preferences window is open; unlike instance() it never builds one.
WindowPreferences *WindowPreferences::existing() { return gWindow; }

WindowPreferences::WindowPreferences(QWidget *parent) : QWidget(parent, Qt::Window), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowPreferences"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preferences"));
    // Wider and taller than the design (400 x 342), with the pop-ups further right: the system
    // fonts here are wider, and the long captions and the zlib path must stay readable.
    setFixedSize(520, 362);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    App &app = App::get();

    // The three helpers below make each control a child of this window, which places it and
    // deletes it with itself. No layout is used: the rectangles are fixed, as the window's size
    // is.
    const auto popup = [this](const QRect &r) {
        auto *c = new QComboBox(this);
        c->setGeometry(r);
        c->setFont(sized(c->font(), 12));
        return c;
    };
    const auto label = [this](const QRect &r) {
        auto *l = new QLabel(this);
        l->setGeometry(r);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setFont(sized(l->font(), 9));
        return l;
    };
    const auto checkBox = [this](const QRect &r, bool value) {
        auto *c = new QCheckBox(this);
        c->setGeometry(r);
        c->setFont(sized(c->font(), 9));
        c->setChecked(value);
        return c;
    };

    PopupMenuRememberRecent = popup(QRect(250, 25, 80, 22));
    PopupMenuLoadRecent = popup(QRect(250, 77, 80, 22));
    StaticTextRememberRecent = label(QRect(20, 10, 225, 50));
    StaticTextLoadRecent = label(QRect(20, 62, 225, 50));
    CheckBoxWindowUDPOnStart = checkBox(QRect(20, 119, 490, 30), app.gWindowUDPSetupOnStart);
    CheckBoxListHeadingDefaults = checkBox(QRect(20, 150, 490, 30), app.gMetaColumnPrefillWithDefaults);
    CheckBoxListHeadingExtDefaults = checkBox(QRect(20, 181, 490, 30), app.gMetaColumnPrefillWithExtDefaults);
    PopupMenuFuelActualPollrate = popup(QRect(250, 262, 80, 22));
    // Row 0 stands for 1 second and row 19 for 20, so a period is always its row plus one;
    // InitControls and the change handler both count on this.
    for (int s = 1; s <= 20; ++s)
        PopupMenuFuelActualPollrate->addItem(QString::number(s) + QStringLiteral(" s"));
    StaticTextFuelActualPollrate = label(QRect(20, 247, 225, 50));
    BevelButtonFuelActual = new QPushButton(this);
    BevelButtonFuelActual->setGeometry(204, 273, 34, 24);
    BevelButtonFuelActual->setFocusPolicy(Qt::NoFocus);
    BevelButtonFuelActual->setIcon(QIcon(platform::resourcePath(QStringLiteral("tankanzeige30x22active.png"))));
    BevelButtonFuelActual->setIconSize(QSize(30, 22));
    StaticTextZlibPath = label(QRect(20, 305, 490, 52));
    // Lets the user select the path with the mouse and copy it.
    StaticTextZlibPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    CheckBoxSyntaxIgnoreSensorEvents = checkBox(QRect(20, 212, 490, 30), app.gSyntaxCS2IgnoreSensorEvents);

    // Check boxes and pop-ups react to the user only; filling them from code writes nothing.
    connect(CheckBoxWindowUDPOnStart, &QCheckBox::clicked, this,
            [](bool on) { App::get().gWindowUDPSetupOnStart = on; });
    connect(CheckBoxListHeadingDefaults, &QCheckBox::clicked, this,
            [](bool on) { App::get().gMetaColumnPrefillWithDefaults = on; });
    connect(CheckBoxListHeadingExtDefaults, &QCheckBox::clicked, this,
            [](bool on) { App::get().gMetaColumnPrefillWithExtDefaults = on; });
    connect(CheckBoxSyntaxIgnoreSensorEvents, &QCheckBox::clicked, this,
            [](bool on) { App::get().gSyntaxCS2IgnoreSensorEvents = on; });
    // Unlike clicked, currentIndexChanged is also sent when code changes the row, so these three
    // handlers have to test WeAreInitializing themselves.
    connect(PopupMenuRememberRecent, &QComboBox::currentIndexChanged, this,
            &WindowPreferences::PopupMenuRememberRecent_Change);
    connect(PopupMenuLoadRecent, &QComboBox::currentIndexChanged, this,
            &WindowPreferences::PopupMenuLoadRecent_Change);
    connect(PopupMenuFuelActualPollrate, &QComboBox::currentIndexChanged, this,
            &WindowPreferences::PopupMenuFuelActualPollrate_Change);

    // File > Close of the application bar, whose shortcuts reach this window.
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });

    // Must follow the creation of all controls, since it fills and captions every one of them.
    Event_Open();
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);
}

void WindowPreferences::Event_Open()
{
    App &app = App::get();
    // The result is kept in App, so the library is looked up only while no result is stored;
    // opening the window again reuses it.
    if (app.gZLIBversionFound.isEmpty()) {
        const QString path = zlibModule::LibraryPath();
        // An empty answer leaves the expected path as it was, so the window can still show where
        // the library was looked for.
        if (!path.isEmpty())
            app.gZLIBexpectedPath = path;
        app.gZLIBversionFound = zlibModule::Version();
    }
    // The word for "none" is stored like a version, which also stops further lookups;
    // AdjustControlsToLanguage tells the two apart.
    if (app.gZLIBversionFound.isEmpty())
        app.gZLIBversionFound = app.LanguageStringNone();
    InitControls();
    AdjustControlsToLanguage();
}

// Sets the pop-ups from App's values without changing those values. A value that has no row shows
// as no selection (-1) and stays stored until the user picks a row.
void WindowPreferences::InitControls()
{
    App &app = App::get();
    WeAreInitializing = true;
    // A period of 5 seconds selects row 4; 0 or 21 lies outside the 20 rows and selects none.
    const qint64 fuelRow = app.gSyntaxTimerLookingForCS2FuelActual - 1;
    PopupMenuFuelActualPollrate->setCurrentIndex(fuelRow >= 0 && fuelRow < 20 ? int(fuelRow) : -1);

    PopupMenuRememberRecent->clear();
    // Row number and count are the same, so the handler can store the index as it is.
    for (int i = 0; i <= 255; ++i)
        PopupMenuRememberRecent->addItem(QString::number(i));
    const qint64 n = app.gMenuSizeRecentFiles;
    // Zero or less shows as 0, 12 selects row 12, and 300 has no row and selects none.
    PopupMenuRememberRecent->setCurrentIndex(n < 1 ? 0 : n < 256 ? int(n) : -1);
    // Comes last because it sets WeAreInitializing back to false at its end; a pop-up filled after
    // it would have its handler writing to App.
    InitLoadLastRecent();
    WeAreInitializing = false;
}

// Rebuilds the rows 0 to the number of remembered files, as no more files can be loaded at start
// than are remembered. Called by InitControls and again each time the user changes that number.
void WindowPreferences::InitLoadLastRecent()
{
    App &app = App::get();
    // Set here as well, because PopupMenuRememberRecent_Change calls this while the flag is off,
    // and clear() and addItem() both change the current row.
    WeAreInitializing = true;
    PopupMenuLoadRecent->clear();
    // A remembered count of 10 gives eleven rows, 0 to 10. A negative count gives none, which the
    // row test below answers with -1.
    const qint64 last = qMin(app.gMenuSizeRecentFiles, kMaxRecentRows);
    for (qint64 i = 0; i <= last; ++i)
        PopupMenuLoadRecent->addItem(QString::number(i));
    const qint64 m = app.gStartupLoadLastRecent;
    const int rows = PopupMenuLoadRecent->count();
    // With eleven rows, a stored 3 selects row 3, while 15 selects none and stays in App
    // unchanged.
    PopupMenuLoadRecent->setCurrentIndex(m < 1 ? (rows > 0 ? 0 : -1) : m < rows ? int(m) : -1);
    WeAreInitializing = false;
}

void WindowPreferences::PopupMenuRememberRecent_Change()
{
    // Row -1 means no selection, not a count, and must not reach the settings.
    if (WeAreInitializing || PopupMenuRememberRecent->currentIndex() < 0)
        return;
    App::get().gMenuSizeRecentFiles = PopupMenuRememberRecent->currentIndex();
    // The other pop-up's rows depend on the number just stored, so this has to follow the
    // assignment.
    InitLoadLastRecent();
}

void WindowPreferences::PopupMenuLoadRecent_Change()
{
    if (WeAreInitializing || PopupMenuLoadRecent->currentIndex() < 0)
        return;
    App::get().gStartupLoadLastRecent = PopupMenuLoadRecent->currentIndex();
}

void WindowPreferences::PopupMenuFuelActualPollrate_Change()
{
    const int index = PopupMenuFuelActualPollrate->currentIndex();
    if (WeAreInitializing || index < 0)
        return;
    App &app = App::get();
    app.gSyntaxTimerLookingForCS2FuelActual = index + 1;
    // Open loco windows poll at the new period at once; their on/off state stays.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Compared by class name, so this code needs no header of the loco window. The match is
        // exact: a derived class with a name of its own would be passed over.
        if (qstrcmp(w->metaObject()->className(), "WindowControlLoco") != 0)
            continue;
        // The timer is found by its object name, and a window without one is skipped. The period
        // is in seconds, the interval in milliseconds: 5 becomes 5000. setInterval does not start
        // a stopped timer.
        if (auto *timer = w->findChild<QTimer *>(QStringLiteral("TimerFuelPoll")))
            timer->setInterval(int(app.gSyntaxTimerLookingForCS2FuelActual * 1000));
    }
}

// Sets every text that depends on the language, from the stored values, so it can run any number
// of times. It runs at opening and at each activation of the window.
void WindowPreferences::AdjustControlsToLanguage()
{
    App &app = App::get();
    if (QAction *item = MenuBar1::get().item(QStringLiteral("PreferencesMenuItem")))
        setWindowTitle(app.gAppName + u' ' + item->text().chopped(qMin<qsizetype>(3, item->text().size())));
    const QString setupName = app.LanguageStringInterfaceSetup();
    StaticTextFuelActualPollrate->setText(app.LanguageStringFuelActual() + QStringLiteral(" - ")
                                          + app.LanguageStringPollRate() + u':');

    QString zlib = app.LanguageStringPathToZlibLibrary() + QStringLiteral(": ") + app.gZLIBexpectedPath
                   + u'\n' + app.LanguageStringFound();
    const QString found = app.gZLIBversionFound;
    // A 'none' text stored earlier may be in another language than the current one.
    bool known = !found.isEmpty() && found != QLatin1StringView("not found");
    const qint64 language = app.gLanguage;
    // LanguageStringNone() answers in the language set in App, so that field is switched through
    // the codes to compare the stored text with each language's word. A language added to the
    // program needs its code in this list, or its word would pass for a version.
    for (qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 25, 26}) {
        app.gLanguage = code;
        if (found == app.LanguageStringNone())
            known = false;
    }
    // Has to be put back before any further text is fetched, or the rest of the window would
    // appear in the last language tried.
    app.gLanguage = language;
    if (!known) {
        // Stored again in the current language, so the field and the window show the same word.
        app.gZLIBversionFound = app.LanguageStringNone();
        zlib += QStringLiteral(": ") + app.gZLIBversionFound;
    } else {
        zlib += QStringLiteral(": ") + app.LanguageStringVersion() + u' ' + found;
    }
    StaticTextZlibPath->setText(zlib);

    const WindowTexts t = textsFor(app.gLanguage);
    StaticTextRememberRecent->setText(u8(t.rememberRecent));
    StaticTextLoadRecent->setText(u8(t.loadRecent));
    // Captions are plain text: an "&" in a keyword is no mnemonic.
    const auto literal = [](QString s) { return s.replace(u'&', QStringLiteral("&&")); };
    setWrappedCaption(CheckBoxWindowUDPOnStart, literal(u8(t.setupPrefix) + setupName + u8(t.setupSuffix)));
    setWrappedCaption(CheckBoxListHeadingDefaults,
                      literal(u8(t.columnsPrefix) + app.gMetaEntryLokomotive + u8(t.columnsSuffix)));
    setWrappedCaption(CheckBoxListHeadingExtDefaults,
                      literal(u8(t.columnsPrefix) + app.gMetaEntryLokomotive + u8(t.extendedSuffix)));
    setWrappedCaption(CheckBoxSyntaxIgnoreSensorEvents, literal(app.LanguageStringIgnoreSensorEvents()));
}

void WindowPreferences::EnableMenuItems()
{
    // File > Close is bound to this window's own close() in the constructor, so the item has to be
    // enabled while the window is in front.
    if (QAction *close = MenuBar1::get().item(QStringLiteral("FileClose")))
        close->setEnabled(true);
    ProgramWindow::EnableMenuItems();
}

bool WindowPreferences::event(QEvent *e)
{
    // The language may have changed while another window was active, so the texts are renewed on
    // return. The event still goes on to QWidget, which needs it for its own handling.
    if (e->type() == QEvent::WindowActivate)
        AdjustControlsToLanguage();
    return QWidget::event(e);
}
