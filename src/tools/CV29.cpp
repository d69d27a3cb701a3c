/*
 * Converts between the number typed for CV 29 and the six flags behind its bits, and supplies the
 * window's captions in the chosen language. Text goes through ValueFromText to a number, from
 * which BitIsSet reads one flag at a time; ValueFromBits goes the other way and builds a number
 * from six flags. Texts::For picks the captions by language number and has make sort them into
 * their arrays. Nothing here keeps state, so the functions can be called in any order.
 */
#include "tools/CV29.h"

#include "platform/Sonderzeichen.h"
#include "tools/CalcNumbers.h"

using namespace Qt::StringLiterals;

namespace CV29 {

// The parsing is left to ReadLeadingInteger, which reports an oversized number through beyondRange
// next to the value, so the flag has to be tested before the value is used. The caller gets a
// plain 0 in that case and cannot tell it from a typed 0.
qint64 ValueFromText(const QString &text)
{
    const CalcNumbers::LeadingInteger n = CalcNumbers::ReadLeadingInteger(text);
    return n.beyondRange ? 0 : n.value;
}

// Dividing by 2^bit moves the wanted bit to the units place, and the remainder by 2 isolates it: 6
// with bit 1 gives 6 / 2 = 3, remainder 1, so set. The test is != 0 and not == 1 because a
// negative value leaves -1: -5 with bit 2 gives -5 / 4 = -1, remainder -1, set as in 5. A shift
// and mask would read the two's complement and find other bits. bit must lie between 0 and 62 to
// keep the 64-bit divisor positive.
bool BitIsSet(qint64 value, int bit)
{
    // Division truncates toward zero, so a negative value sets the bits of its magnitude.
    return (value / (qint64(1) << bit)) % 2 != 0;
}

// The index in set is the bit number, and six flags must be readable: the compiler treats the
// parameter as a bare pointer and does not check the length. Bits 6 and 7 of a typed value are
// lost on the way through the flags: 70 has bits 1, 2 and 6, and its six flags give back 6.
qint64 ValueFromBits(const bool set[6])
{
    qint64 value = 0;
    // Runs from the highest bit down because each pass doubles what has been gathered so far. With
    // bits 0 and 5 set the value goes 1, 2, 4, 8, 16, 33. Counting upward would mirror the bits.
    for (int bit = 5; bit >= 0; --bit)
        value = value * 2 + (set[bit] ? 1 : 0);
    return value;
}

namespace {

// Fills the arrays purely by position, and the lengths are not checked: at most six groups and ten
// radios may be passed, and a shorter list leaves the last captions empty. The three strings after
// the lists share one type, so swapping them would still compile.
Texts make(std::initializer_list<QString> groups, std::initializer_list<QString> radios, const QString &live,
           const QString &calculate, const QString &note)
{
    Texts t;
    int i = 0;
    for (const QString &g : groups)
        t.groupBoxes[i++] = g;
    // The index restarts for the second array; otherwise the radio captions would begin at slot 6.
    i = 0;
    for (const QString &r : radios)
        t.radioButtons[i++] = r;
    t.live = live;
    t.calculate = calculate;
    t.note = note;
    return t;
}

} // namespace

// Each case passes the captions in the same order. Group n is titled for bit n, and the radio
// captions come in pairs: index 2n is the choice for bit n clear, 2n + 1 for bit n set. For bit 1
// these are 2 (14 speed steps) and 3 (28 / 128). Five pairs cover bits 0 to 4; bit 5 has a group
// title but no radio captions.
Texts Texts::For(qint64 language)
{
    using namespace Sonderzeichen;
    switch (language) {
    // French. Accented letters are joined in from named constants here and in the other European
    // languages.
    case 1:
        return make({u"Bit 0: direction du mouvement"_s, u"Bit 1: "_s + ckea + u"tapes de vitesse"_s,
                     u"Bit 2: op"_s + ckea + u"ration analogue"_s, u"Bit 3: op"_s + ckea + u"ration bi-directionnelle"_s,
                     u"Bit 4: choix de courbe de vitesse"_s, u"Bit 5: adressant mode"_s},
                    {u"direction normale"_s, u"direction d'inversion"_s, u"14 "_s + ckea + u"tapes"_s,
                     u"28 / 128 "_s + ckea + u"tapes"_s, u"niez"_s, u"laiss"_s, u"arr"_s + ckec + u"tez Railcom"_s,
                     u"allumez Railcom"_s, u"utilise CV #2, #5, #6"_s, u"utilise CV #67 - #96"_s},
                    u"de phase"_s, u"Calculer"_s,
                    u"(Bit 6 reserv"_s + ckea + u"; Bit 7 doit "_s + ckec + u"tre 0 pour loco-d"_s + ckea + u"codeurs)"_s);
    // German.
    case 2:
        return make({u"Bit 0: Richtungsverhalten"_s, u"Bit 1: Fahrstufensystem"_s, u"Bit 2: Analogbetrieb"_s,
                     u"Bit 3: Bi-Direktionale Kommunikation"_s, u"Bit 4: Auswahl der Motorkennlinie"_s,
                     u"Bit 5: Form der Lokadresse"_s},
                    {u"normal"_s, u"vertauscht"_s, u"14 Fahrstufen"_s, u"28 / 128 Fahrstufen"_s, u"ausschalten"_s,
                     u"erlauben"_s, u"Railcom ausschalten"_s, u"Railcom einschalten"_s, u"aus CV #2, #5, #6"_s,
                     u"aus CV #67 - #96"_s},
                    u"Live"_s, u"Berechne"_s,
                    u"(Bit 6 reserviert; Bit 7 muss auf 0 gesetzt sein f"_s + ckue + u"r Lok-Decoder)"_s);
    // Italian.
    case 3:
        return make({u"Bit 0: senso del movimento di loco"_s, u"Bit 1: punti di velocit"_s + ckag,
                     u"Bit 2: funzionamento analogue"_s, u"Bit 3: funzionamento bidirezionale"_s,
                     u"Bit 4: selezione della curva di velocit"_s + ckag, u"Bit 5: indirizzo modo"_s},
                    {u"direzione normale"_s, u"senso d'inversione"_s, u"14 punti"_s, u"28 / 128 punti"_s, u"neghi"_s,
                     u"permesso"_s, u"spengalo Railcom"_s, u"accendalo Railcom"_s, u"utilizza CV #2, #5, #6"_s,
                     u"utilizza CV #67 - #96"_s},
                    u"in tensione"_s, u"Calcolare"_s,
                    u"(Bit 6 sono riservati; Bit 7 devono essere regolati a 0 per i locomotiva-decoders)"_s);
    // Dutch.
    case 4:
        return make({u"Bit 0: richting van beweging"_s, u"Bit 1: snelheids stappen"_s, u"Bit 2: analoge verrichting"_s,
                     u"Bit 3: tweerichtings verrichting (Railcom)"_s, u"Bit 4: selectie van de snelheidskromme"_s,
                     u"Bit 5: toespraak wijze"_s},
                    {u"normale richting"_s, u"omgekeerde richting"_s, u"14 stappen"_s, u"28 / 128 stappen"_s,
                     u"ontken"_s, u"vergunning"_s, u"draai Railcom weg"_s, u"gebruik Railcom"_s,
                     u"gebruik CV #2, #5, #6"_s, u"gebruik CV #67 - #96"_s},
                    u"leef"_s, u"Berekenen"_s,
                    u"(Bit 6 is gereserveerd; Bit 7 moet aan 0 voor voortbewegings-decoders worden geplaatst)"_s);
    // Swedish.
    case 5:
        return make({u"Bit 0: riktning av loco r"_s + ckoe + u"relse"_s, u"Bit 1: fart stammen"_s,
                     u"Bit 2: analog operation"_s, u"Bit 3: bidirectional operation"_s,
                     u"Bit 4: fart kurva utv"_s + ckae + u"ljande"_s, u"Bit 5: adressering s"_s + ckae + u"tt"_s},
                    {u"vidarebefordra"_s, u"bak"_s + ckao + u"triktade"_s, u"14 fart stammen"_s,
                     u"28 / 128 fart stammen"_s, u"neka"_s, u"bevilja"_s, u"v"_s + ckae + u"nda den bort"_s,
                     u"v"_s + ckae + u"nda den p"_s + ckao, u"nytta CV #2, #5, #6"_s, u"nytta CV #67 - #96"_s},
                    u"levande"_s, u"Ber"_s + ckae + u"kna"_s,
                    u"(Bit 6 "_s + ckae + u"r reserverat; Bit 7 m"_s + ckao + u" vara bort s"_s + ckae
                        + u"tta till 0 f"_s + ckoe + u"r lokomotiv-avkodaren)"_s);
    // Spanish.
    case 6:
        return make({u"Bit 0: direcci"_s + ckoa + u"n del movimiento del loco"_s, u"Bit 1: pasos de la velocidad"_s,
                     u"Bit 2: operaci"_s + ckoa + u"n an"_s + ckaa + u"loga"_s,
                     u"Bit 3: operaci"_s + ckoa + u"n bidireccional"_s,
                     u"Bit 4: selecci"_s + ckoa + u"n de la curva de la velocidad"_s, u"Bit 5: dirigiendo modo"_s},
                    {u"direcci"_s + ckoa + u"n normal"_s, u"direcci"_s + ckoa + u"n contraria"_s, u"14 pasos"_s,
                     u"28 / 128 pasos"_s, u"niegue"_s, u"permita"_s, u"apag"_s + ckua + u"elo Railcom"_s,
                     u"g"_s + ckia + u"relo Railcom"_s, u"utilice CV #2, #5, #6"_s, u"utilice CV #67 - #96"_s},
                    u"vivo"_s, u"Calcular"_s,
                    u"(Bit 6 es reservados; Bit 7 se deben fijar a 0 para los locomotora-decoders)"_s);
    // Danish; close to case 9 in wording, but a separate set.
    case 7:
        return make({u"Bit 0: funktionsm"_s + ckao + u"den i retning af"_s, u"Bit 1: k"_s + ckoo + u"rsel trin system"_s,
                     u"Bit 2: analog drift"_s, u"Bit 3: tovejskommunikation"_s,
                     u"Bit 4: udv"_s + ckalige + u"lgelse af den motor karakteristiske kurve"_s,
                     u"Bit 5: danne loco adresse"_s},
                    {u"normal"_s, u"vendt"_s, u"14 hastighed trin"_s, u"28 / 128 hastighed trin"_s, u"sl"_s + ckao,
                     u"tillad"_s, u"Railcom sl"_s + ckao + u" fra"_s, u"Railcom turn"_s, u"fra CV #2, #5, #6"_s,
                     u"fra CV #67 - #96"_s},
                    u"live"_s, u"Beregne"_s,
                    u"(bit 6 reserveret; Bit 7 skal indstilles til 0 for lokomotiv dekoder)"_s);
    // Portuguese.
    case 8:
        return make({u"Bit 0: sentido do movimento do loco"_s, u"Bit 1: etapas da velocidade"_s,
                     u"Bit 2: opera"_s + ckccedille + ckan + u"o an"_s + ckaa + u"loga"_s,
                     u"Bit 3: opera"_s + ckccedille + ckan + u"o bidirecional (Railcom)"_s,
                     u"Bit 4: sele"_s + ckccedille + ckan + u"o da curva da velocidade"_s,
                     u"Bit 5: modalidade de endere"_s + ckccedille + u"amento"_s},
                    {u"sentido normal"_s, u"sentido reverso"_s, u"14 etapas da velocidade"_s,
                     u"28 / 128 etapas da velocidade"_s, u"negue"_s, u"permitir"_s, u"batente Railcom"_s,
                     u"acendam Railcom"_s, u"utilize CV #2, #5, #6"_s, u"utilize CV #67 - #96"_s},
                    u"Vivo"_s, u"Calcular"_s,
                    u"(Bit 6 s"_s + ckan
                        + u"o reservados; Bit 7 devem ser ajustados a 0 para locomotiva-decodificadores)"_s);
    // Norwegian.
    case 9:
        return make({u"Bit 0: virkem"_s + ckao + u"ten til retning av"_s, u"Bit 1: kj"_s + ckoo + u"ring step system"_s,
                     u"Bit 2: analog operasjon"_s, u"Bit 3: toveis kommunikasjon"_s,
                     u"Bit 4: utvalg av motor karakteristiske kurven"_s, u"Bit 5: danne loco adressen"_s},
                    {u"normal"_s, u"reversert"_s, u"14 hastighet trinn"_s, u"28 / 128 hastighet skritt"_s,
                     u"sl"_s + ckao + u" av"_s, u"tillat"_s, u"Railcom sl"_s + ckao + u" av"_s, u"Railcom turn"_s,
                     u"fra CV #2, #5, #6"_s, u"fra CV #67 - #96"_s},
                    u"live"_s, u"Beregne"_s,
                    u"(bit 6 reservert. Bit 7 m"_s + ckao + u" v"_s + ckalige + u"re satt til 0 for lokomotiv dekoder)"_s);
    // Japanese, typed directly into the literals, so the file must be read as UTF-8 when compiled.
    // There is no case 10.
    case 11:
        return make({u"ビット 0: 機関車の移動方向"_s, u"ビット 1: 速度は歩む"_s, u"ビット 2: アナログ操作"_s,
                     u"ビット 3: 二方向操作"_s, u"ビット 4: 速度のカーブの選択"_s, u"ビット 5: アドレッシング モード"_s},
                    {u"正方向"_s, u"反対方向"_s, u"14 速度は歩む"_s, u"28 / 128 速度は歩む"_s, u"否定しなさい"_s,
                     u"割り当てなさい"_s, u"それを消しなさい"_s, u"それをつけなさい"_s, u"使用 CV #2, #5, #6"_s,
                     u"使用 CV #67 - #96"_s},
                    u"生きている"_s, u"計算しなさい"_s,
                    u"(かまれた 6 つは予約である; かまれた 7 つは機関車デコーダーのための0に置かれなければならない)"_s);
    // English, also for 0, 10 and any other number without a case, so the captions are never left
    // empty.
    default:
        return make({u"Bit 0: direction of loco movement"_s, u"Bit 1: speed steps"_s, u"Bit 2: analogue operation"_s,
                     u"Bit 3: bidirectional operation (Railcom)"_s, u"Bit 4: speed curve selection"_s,
                     u"Bit 5: addressing mode"_s},
                    {u"normal direction"_s, u"reverse direction"_s, u"14 speed steps"_s, u"28 / 128 speed steps"_s,
                     u"deny"_s, u"allow"_s, u"Railcom off"_s, u"Railcom on"_s, u"use CV #2, #5, #6"_s,
                     u"use CV #67 - #96"_s},
                    u"Live"_s, u"Calculate"_s,
                    u"(Bit 6 is reserved; Bit 7 must be set to 0 for locomotive-decoders)"_s);
    }
}

} // namespace CV29
