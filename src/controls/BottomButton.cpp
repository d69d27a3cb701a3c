/*
 * Turns one design picture into the faces of a small button and swaps them as the mouse enters,
 * leaves, presses and releases. The first show event runs OpenButton, which builds the faces
 * through SetIcon at the size the widget has then; a later resize does not rebuild them. The mouse
 * handlers put a face into pBackdrop, and paintEvent draws what it finds there. A press goes to
 * the onMouseDown callback, whose answer decides whether the release is reported as MouseUp. The
 * help tag is kept as a type code, so its text can be looked up again in another language.
 */
#include "controls/BottomButton.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// A new face of the button's size at the toolbar colour depth (null when none can be made).
QImage newFace(int width, int height)
{
    // The depth comes from App on each call, so faces built after a change of that setting take
    // the new depth while older ones keep theirs.
    const App &app = App::get();
    return app.gmNewPicture(width, height, app.gColorDepthToolbarButtons, false);
}

// HighlightPixel multiplies channels by up to 3, which can pass 255, and QColor takes components
// from 0 to 255.
int clampByte(int v) { return std::clamp(v, 0, 255); }

// QColor::fromHsvF gives an invalid colour for a component outside 0..1, and the callers scale
// beyond that: a saturation of 0.9 times 1.3 is 1.17 and is cut to 1.0 here.
QColor fromHsv(double h, double s, double v)
{
    // Whole 8-bit components, as a picture keeps them.
    return QColor::fromRgb(QColor::fromHsvF(float(std::clamp(h, 0.0, 1.0)),
                                            float(std::clamp(s, 0.0, 1.0)),
                                            float(std::clamp(v, 0.0, 1.0)))
                               .rgb());
}

// The help texts of this button's own; English for a language without its own wording.
QString ownText(qint64 type, qint64 language)
{
    using namespace Sonderzeichen;
    // The codes here must match the group in AdjustHelpTagToLanguage that calls this function. A
    // code added there alone gets a null text and so an empty tip. Language 10 has no case and
    // gets the English words.
    switch (type) {
    case 0:
        switch (language) {
        case 1: return QStringLiteral("ajouter ci-dessus");
        case 2: return "Zeile anf" + ckue + "gen";
        case 3: return QStringLiteral("aggiungere una riga");
        case 4: return QStringLiteral("rij toevoegen");
        case 5: return "l" + ckae + "gg till rad";
        case 6: return "a" + cknt + "adir fila";
        case 7: return "tilf" + ckoo + "j r" + ckalige + "kke";
        case 8: return QStringLiteral("adicionar linha");
        case 9: return QStringLiteral("legg til rad");
        case 11: return QString::fromUtf8("行を追加");
        default: return QStringLiteral("add row");
        }
    case 5:
        switch (language) {
        case 1: return "menu de t" + ckac + "che";
        case 2: return QStringLiteral("Aufgabenmenu anzeigen");
        case 3: return QStringLiteral("mostra il menu compito");
        case 4: return QStringLiteral("laat het menu taak");
        case 5: return QStringLiteral("visa uppgiften menyn");
        case 6: return "despliegue el men" + ckua + " de tareas";
        case 7: return QStringLiteral("vise opgaven menuen");
        case 8: return QStringLiteral("exibir o menu de tarefas");
        case 9: return QStringLiteral("vise oppgavemenyen");
        case 11: return QString::fromUtf8("タスクのポップアップ メニュー");
        default: return QStringLiteral("popup task menu");
        }
    case 6:
        switch (language) {
        case 1: return QStringLiteral("modifier la largeur des colonnes");
        case 2: return "Spaltenbreite ver" + ckae + "ndern";
        case 3: return QStringLiteral("modificare la larghezza delle colonne");
        case 4: return QStringLiteral("kolombreedte wijzigen");
        case 5: return ckae + "ndra kolumnbredd";
        case 6: return QStringLiteral("cambiar el ancho de columna");
        case 7: return ckalige + QString::fromUtf8("ndre bredden af \u200B\u200Bkolonnerne");
        case 8: return QStringLiteral("alterar a largura da coluna");
        case 9: return QStringLiteral("endre kolonnebredde");
        case 11: return QString::fromUtf8("列の幅を変更");
        default: return QStringLiteral("resize column width");
        }
    case 7:
        switch (language) {
        case 1: return "charger le fichier son associ" + ckea;
        case 2: return "die zugeh" + ckoe + "rige Ton-Datei laden";
        case 3: return QStringLiteral("caricare il file audio associato");
        case 4: return QStringLiteral("bijbehorend geluidsbestand laden");
        case 5: return "ladda tillh" + ckoe + "rande ljudfil";
        case 6: return QStringLiteral("cargar el archivo de sonido asociado");
        case 7: return "indl" + ckalige + "s tilh" + ckoo + "rende lydfil";
        case 8: return QStringLiteral("carregar o arquivo de som associado");
        case 9: return "last inn tilh" + ckoo + "rende lydfil";
        case 11: return QString::fromUtf8("関連するサウンドファイルを読み込む");
        default: return QStringLiteral("load associated sound-file");
        }
    case 30:
        switch (language) {
        case 1: return "aller " + ckag + " la premi" + ckeg + "re adresse des itin" + ckea + "raires";
        case 2: return QStringLiteral("gehe zur ersten Fahrwegadresse");
        case 3: return QStringLiteral("andare al primo indirizzo di uno itinerario di marcia");
        case 4: return QStringLiteral("ga naar het eerste adres van de rijwegen");
        case 5: return "g" + ckao + " till f" + ckoe + "rsta adressen f" + ckoe + "r v" + ckae + "gar";
        case 6: return "ir a la primera direcci" + ckoa + "n de las rutas";
        case 7: return "g" + ckao + " til f" + ckoo + "rste adresse for ruter";
        case 8: return "ir para o primeiro endere" + ckccedille + "o das rotas";
        case 9: return "g" + ckao + " til f" + ckoo + "rste adresse for ruter";
        case 11: return QString::fromUtf8("最初のルートアドレスへ");
        default: return QStringLiteral("go to first address of routes");
        }
    default:
        return {};
    }
}

} // namespace

BottomButton::BottomButton(const QImage &icon, QWidget *parent) : QWidget(parent), pDesignIcon(icon)
{
    // The plain icon is the face until a mouse event swaps it, because SetIcon builds the faces
    // without touching pBackdrop.
    pBackdrop = icon;
    // Qt need not repaint on enter and leave by itself: ShowFace asks for the repaint.
    setAttribute(Qt::WA_Hover, false);
}

void BottomButton::OpenButton()
{
    // Set before Open is emitted, so a slot that shows the button does not open it a second time.
    // The flag is tested in showEvent, not here: a direct call rebuilds the faces whenever it is
    // made.
    pOpened = true;
    if (!pDesignIcon.isNull())
        SetIcon(pDesignIcon);
    // Reset before Open goes out: a type chosen in a slot of Open stays, one chosen earlier is
    // replaced.
    HelpTagType = -1;
    emit Open();
}

void BottomButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event again after being hidden; the flag keeps the opening to the first
    // one, or to none if OpenButton was called before.
    if (!pOpened)
        OpenButton();
}

// Builds the faces in the order normal, over, pressed. When a picture cannot be made, the faces
// still missing take the last one finished, or the icon itself, so a non-null icon leaves no face
// empty.
void BottomButton::SetIcon(const QImage &icon)
{
    if (icon.isNull()) {
        IconDefault = QImage();
        IconOver = QImage();
        IconPressed = QImage();
        return;
    }
    const int w = width();
    const int h = height();
    // Centres the icon: 24 pixels on a width of 30 start at 3. A larger icon gets a negative
    // start, 40 on 30 gives -5, and is cut on both sides.
    const QPoint at((w - icon.width()) / 2, (h - icon.height()) / 2);

    QImage normal = newFace(w, h);
    if (normal.isNull()) {
        IconDefault = IconOver = IconPressed = icon;
        return;
    }
    {
        // The inner scope ends the painter before the picture is copied or its pixels are changed.
        QPainter g(&normal);
        g.drawImage(at, icon);
    }
    IconDefault = normal;

    QImage over = newFace(w, h);
    if (over.isNull()) {
        IconOver = IconPressed = IconDefault;
        return;
    }
    {
        QPainter g(&over);
        g.drawImage(at, icon);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QColor p = over.pixelColor(x, y);
            // Near white stays: only the icon's strokes are recoloured.
            if (p.red() >= 200 && p.green() >= 200 && p.blue() >= 200)
                continue;
            over.setPixelColor(x, y, HighlightPixel(p, 5, false));
        }
    }
    IconOver = over;

    QImage pressed = newFace(w, h);
    if (pressed.isNull()) {
        IconPressed = IconOver;
        return;
    }
    {
        QPainter g(&pressed);
        // The icon moves one pixel right and down, and grey edges at the top and left make the
        // button look sunk. Both are drawn before the loop below, so they are darkened too: grey
        // 100 ends at about 90.
        g.drawImage(at + QPoint(1, 1), icon);
        g.setPen(QColor(100, 100, 100));
        g.drawLine(0, 0, w - 1, 0);
        g.drawLine(0, 0, 0, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        // Unlike the mouse-over face, near-white pixels are not skipped, so the background darkens
        // with the icon: white falls to about 230.
        for (int x = 0; x < w; ++x)
            pressed.setPixelColor(x, y, HighlightPixel(pressed.pixelColor(x, y), 0, false));
    }
    IconPressed = pressed;
}

QColor BottomButton::HighlightPixel(const QColor &p, qint64 style, bool)
{
    // Greys have no hue and Qt reports -1 for them; 0 is as good, since their saturation is 0.
    const double hue = qMax(0.0, double(p.hsvHueF()));
    const double s = p.hsvSaturationF();
    const double v = p.valueF();
    if (style == 5) {
        const QColor t = fromHsv(hue, 1.3 * s, 0.5 * v);
        // Weighs blue most, so dark strokes turn bluish: grey 100 is halved to 50 and becomes (70,
        // 116, 150). Multiplying before the whole-number division matters: 7 * 50 / 3 is 116, but
        // 7 / 3 * 50 would be 100.
        return QColor(clampByte(7 * t.red() / 5), clampByte(7 * t.green() / 3), clampByte(3 * t.blue()));
    }
    return fromHsv(hue, 1.2 * s, 0.9 * v);
}

void BottomButton::SetHelpTag(qint64 type)
{
    // Stored first, because AdjustHelpTagToLanguage reads the type from this field.
    HelpTagType = type;
    AdjustHelpTagToLanguage();
}

void BottomButton::AdjustHelpTagToLanguage()
{
    const App &app = App::get();
    const qint64 type = HelpTagType;
    if (type < 0) {
        setToolTip(QString());
        return;
    }
    switch (type) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 30: setToolTip(ownText(type, app.gLanguage)); break;
    case 2: setToolTip(app.LanguageStringDeleteRow()); break;
    case 3: setToolTip(app.LanguageStringZoomIn()); break;
    case 4: setToolTip(app.LanguageStringZoomOut()); break;
    case 8: setToolTip(app.LanguageStringPlaySound()); break;
    case 9: setToolTip(app.LanguageStringActualize()); break;
    case 10: setToolTip(app.LanguageStringShowHelpText()); break;
    case 20: setToolTip(app.LanguageStringGoToFirstAccAddr(QString())); break;
    case 21: setToolTip(app.LanguageStringGoToFirstAccAddr(QStringLiteral("MM"))); break;
    case 22: setToolTip(app.LanguageStringGoToFirstAccAddr(QStringLiteral("DCC"))); break;
    default: break; // other codes leave the help tag as it is
    }
}

void BottomButton::ShowFace(const QImage &face)
{
    pBackdrop = face;
    update();
}

void BottomButton::paintEvent(QPaintEvent *)
{
    if (pBackdrop.isNull())
        return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), pBackdrop);
}

void BottomButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // The face is set before the signal, so a slot that asks for Backdrop() gets the new one.
    ShowFace(IconOver);
    emit MouseEnter();
}

void BottomButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    ShowFace(IconDefault);
    emit MouseExit();
}

void BottomButton::mousePressEvent(QMouseEvent *event)
{
    pBackdrop = IconPressed;
    // The pressed face shows while the window's handler runs (it may open a menu).
    repaint();
    const QPoint p = event->position().toPoint();
    // Without a handler the answer is false. mouseReleaseEvent then returns early, and the pressed
    // face stays until the mouse enters or leaves.
    pTracking = onMouseDown ? onMouseDown(p.x(), p.y()) : false;
    event->accept();
}

void BottomButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pTracking)
        return;
    // Cleared before MouseUp goes out, so the press is already finished when the slots run.
    pTracking = false;
    ShowFace(IconDefault);
    const QPoint p = event->position().toPoint();
    emit MouseUp(p.x(), p.y());
}
