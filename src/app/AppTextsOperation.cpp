// Shared texts for loco control, special functions, sensor lists, the stopwatch and the fuels.
// Each text is joined at call time from literal fragments and the special-character entries.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

QString AppTexts::LanguageStringHelpTagGo() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"envoyez 'Go'-commande "_s + ckag + u" CS2"_s;
    case 2:
        return u"sende 'Go'-Befehl zur CS2"_s;
    case 3:
        return u"trasmetta 'Go'-ordine a CS2"_s;
    case 4:
        return u"verzend 'Go'-bevel aan CS2"_s;
    case 5:
        return u"s"_s + ckae + u"nda 'Go'-befalla till CS2"_s;
    case 6:
        return u"env"_s + ckia + u"e 'Go'-comando a CS2"_s;
    case 7:
        return u"sende 'Go'-befale hen til CS2"_s;
    case 8:
        return u"emita 'Go'-comando a CS2"_s;
    case 9:
        return u"sende 'Go'-kommandere "_s + ckao + u" CS2"_s;
    case 11:
        return u"CS2に行命令を送りなさい"_s;
    default:
        return u"send 'Go'-command to CS2"_s;
    }
}

QString AppTexts::LanguageStringHelpTagStop() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"envoyez 'Stop'-commande "_s + ckag + u" CS2"_s;
    case 2:
        return u"sende 'Stop'-Befehl zur CS2"_s;
    case 3:
        return u"trasmetta 'Stop'-ordine a CS2"_s;
    case 4:
        return u"verzend 'Stop'-bevel aan CS2"_s;
    case 5:
        return u"s"_s + ckae + u"nda 'Stop'-befalla till CS2"_s;
    case 6:
        return u"env"_s + ckia + u"e 'Stop'-comando a CS2"_s;
    case 7:
        return u"sende 'Stop'-befale hen til CS2"_s;
    case 8:
        return u"emita 'Stop'-comando a CS2"_s;
    case 9:
        return u"sende 'Stop'-kommandere "_s + ckao + u" CS2"_s;
    case 11:
        return u"CS2に停止命令を送りなさい"_s;
    default:
        return u"send 'Stop'-command to CS2"_s;
    }
}

QString AppTexts::LanguageStringBackward() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"vers l'arri"_s + ckeg + u"re"_s;
    case 2:
        return u"r"_s + ckue + u"ckw"_s + ckae + u"rts"_s;
    case 3:
        return u"indietro"_s;
    case 4:
        return u"achteruit"_s;
    case 5:
        return u"bak"_s + ckao + u"t"_s;
    case 6:
        return u"al rev"_s + ckea + u"s"_s;
    case 7:
        return u"bagl"_s + ckalige + u"ns"_s;
    case 8:
        return u"para tr"_s + ckaa + u"s"_s;
    case 9:
        return u"bakover"_s;
    case 11:
        return u"後進"_s;
    default:
        return u"backwards"_s;
    }
}

QString AppTexts::LanguageStringForward() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"vers l'avant"_s;
    case 2:
        return u"vorw"_s + ckae + u"rts"_s;
    case 3:
        return u"avanti"_s;
    case 4:
        return u"vooruit"_s;
    case 5:
        return u"fram"_s + ckao + u"t"_s;
    case 6:
        return u"hacia adelante"_s;
    case 7:
        return u"fremad"_s;
    case 8:
        return u"para a frente"_s;
    case 9:
        return u"forover"_s;
    case 11:
        return u"前進"_s;
    default:
        return u"forwards"_s;
    }
}

QString AppTexts::LanguageStringRefillAllFuels() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"refaire le plein de carburant et de toutes les autres ressources"_s;
    case 2:
        return u"alle Vorr"_s + ckae + u"te auff"_s + ckue + u"llen"_s;
    case 3:
        return u"rifornire il carburante e tutte le altre risorse"_s;
    case 4:
        return u"brandstof en alle andere voorraden bijvullen"_s;
    case 5:
        return u"fyll p"_s + ckao + u" br"_s + ckae + u"nsle och alla andra resurser"_s;
    case 6:
        return u"repostar el combustible y todos los dem"_s + ckaa + u"s recursos"_s;
    case 7:
        return u"fyld br"_s + ckalige + u"ndstof og alle andre ressourcer op"_s;
    case 8:
        return u"reabastecer o combust"_s + ckia + u"vel e todos os outros recursos"_s;
    case 9:
        return u"fyll p"_s + ckao + u" drivstoff og alle andre ressurser"_s;
    case 11:
        return u"燃料とその他すべての資源を補給"_s;
    default:
        return u"refill fuel and all other resources"_s;
    }
}

QString AppTexts::LanguageStringWater() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Eau"_s;
    case 2:
        return u"Wasser"_s;
    case 3:
        return u"Acqua"_s;
    case 4:
        return u"Water"_s;
    case 5:
        return u"Vatten"_s;
    case 6:
        return u"Agua"_s;
    case 7:
        return u"Vand"_s;
    case 8:
        return cGAa + u"gua"_s;
    case 9:
        return u"Vann"_s;
    case 11:
        return u"水"_s;
    default:
        return u"Water"_s;
    }
}

QString AppTexts::LanguageStringDiesel() const
{
    switch (App::get().gLanguage) {
    case 11:
        return u"ディーゼル"_s;
    default:
        return u"Diesel"_s;
    }
}

QString AppTexts::LanguageStringKohle() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Charbon"_s;
    case 2:
        return u"Kohle"_s;
    case 3:
        return u"Carbone"_s;
    case 4:
        return u"Kolen"_s;
    case 5:
        return u"Kol"_s;
    case 6:
        return u"Carb"_s + ckoa + u"n"_s;
    case 7:
        return u"Kul"_s;
    case 8:
        return u"Carv"_s + ckan + u"o"_s;
    case 9:
        return u"Kull"_s;
    case 11:
        return u"石炭"_s;
    default:
        return u"Coal"_s;
    }
}

QString AppTexts::LanguageStringSand() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Sable"_s;
    case 2: case 5: case 6: case 7: case 9:
        return u"Sand"_s;
    case 3:
        return u"Sabbia"_s;
    case 4:
        return u"Zand"_s;
    case 8:
        return u"Areia"_s;
    case 11:
        return u"砂"_s;
    default:
        return u"Sand"_s;
    }
}

QString AppTexts::LanguageStringFuelActual() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Carburant actuel"_s;
    case 2:
        return u"Aktuelle Betriebsstoffvorr"_s + ckae + u"te"_s;
    case 3:
        return u"Carburante attuale"_s;
    case 4:
        return u"Huidige brandstof"_s;
    case 5:
        return u"Aktuellt br"_s + ckae + u"nsle"_s;
    case 6:
        return u"Combustible actual"_s;
    case 7:
        return u"Aktuelt br"_s + ckalige + u"ndstof"_s;
    case 8:
        return u"Combust"_s + ckia + u"vel atual"_s;
    case 9:
        return u"Aktuelt drivstoff"_s;
    case 11:
        return u"現在の燃料"_s;
    default:
        return u"Current fuel"_s;
    }
}

QString AppTexts::LanguageStringPolling() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"interrogation"_s;
    case 2:
        return u"abfragen"_s;
    case 3:
        return u"interrogazione"_s;
    case 4:
        return u"opvragen"_s;
    case 5:
        return u"avfr"_s + ckao + u"gning"_s;
    case 6: case 8:
        return u"consulta"_s;
    case 7:
        return u"foresp"_s + ckoo + u"rgsel"_s;
    case 9:
        return u"avlesning"_s;
    case 11:
        return u"ポーリング"_s;
    default:
        return u"polling"_s;
    }
}

QString AppTexts::LanguageStringNoPolling() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"pas d'interrogation"_s;
    case 2:
        return u"keine Abfrage"_s;
    case 3:
        return u"nessuna interrogazione"_s;
    case 4:
        return u"niet opvragen"_s;
    case 5:
        return u"ingen avfr"_s + ckao + u"gning"_s;
    case 6:
        return u"sin consulta"_s;
    case 7:
        return u"ingen foresp"_s + ckoo + u"rgsel"_s;
    case 8:
        return u"sem consulta"_s;
    case 9:
        return u"ingen avlesning"_s;
    case 11:
        return u"ポーリングなし"_s;
    default:
        return u"no polling"_s;
    }
}

QString AppTexts::LanguageStringGeraetebeschreibungAbfragen() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Demander la description de l'appareil"_s;
    case 2:
        return u"Ger"_s + ckae + u"tebeschreibung abfragen"_s;
    case 3:
        return u"Domanda la descrizione del dispositivo"_s;
    case 4:
        return u"Ondervraging van de apparaatbeschrijving"_s;
    case 5:
        return u"Fr"_s + ckao + u"ga efter enhetsbeskrivning"_s;
    case 6:
        return u"Demanda la descripci"_s + ckoa + u"n del dispositivo"_s;
    case 7:
        return u"Foresp"_s + ckoo + u"rg enhedsbeskrivelse"_s;
    case 8:
        return u"Pedido da descri"_s + ckccedille + ckan + u"o do dispositivo"_s;
    case 9:
        return u"Sp"_s + ckoo + u"r etter enhetsbeskrivelse"_s;
    case 11:
        return u"デバイス記述の要求"_s;
    default:
        return u"Requesting device description"_s;
    }
}

QString AppTexts::LanguageStringMesswerteAbfragen() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Demander les canaux de statut"_s;
    case 2:
        return u"Messwerte abfragen"_s;
    case 3:
        return u"Domanda i canali di statuto"_s;
    case 4:
        return u"Ondervraging van alle kanalen"_s;
    case 5:
        return u"Poll uppm"_s + ckae + u"tta v"_s + ckae + u"rden"_s;
    case 6:
        return u"Demanda los canales de estatuto"_s;
    case 7:
        return u"Poll m"_s + ckao + u"lte v"_s + ckalige + u"rdier"_s;
    case 8:
        return u"Pedido dos canais de estatuto"_s;
    case 9:
        return u"Meningsm"_s + ckao + u"ling m"_s + ckao + u"lte verdier"_s;
    case 11:
        return u"世論調査の測定値"_s;
    default:
        return u"Requesting all status channels"_s;
    }
}

QString AppTexts::LanguageStringSingleListOfSensors() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Liste des d"_s + ckea + u"tecteurs de r"_s + ckea + u"trosignalisation"_s;
    case 2:
        return u"R"_s + ckue + u"ckmelderliste"_s;
    case 3:
        return u"Elenco dei sensori di retroazione"_s;
    case 4:
        return u"Terugmelderlijst"_s;
    case 5:
        return u"Lista "_s + ckoe + u"ver "_s + ckao + u"terkopplingssensorer"_s;
    case 6:
        return u"Lista de sensores de retroalimentaci"_s + ckoa + u"n"_s;
    case 7:
        return u"Liste over tilbagemeldingssensorer"_s;
    case 8:
        return u"Lista de sensores de retorno"_s;
    case 9:
        return u"Liste over tilbakemeldingssensorer"_s;
    case 11:
        return u"フィードバックセンサーリスト"_s;
    default:
        return u"Feedback sensor list"_s;
    }
}

QString AppTexts::LanguageStringIDnumber() const
{
    switch (App::get().gLanguage) {
    case 11:
        return u"ID番号"_s;
    default:
        return u"ID"_s;
    }
}

QString AppTexts::LanguageStringStopWatch() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Chronom"_s + ckeg + u"tre"_s;
    case 2:
        return u"Stoppuhr"_s;
    case 3:
        return u"Cronometro"_s;
    case 4:
        return u"Stopwatch"_s;
    case 5:
        return u"Stoppur"_s;
    case 6: case 8:
        return u"Cron"_s + ckoa + u"metro"_s;
    case 7:
        return u"Stopur"_s;
    case 9:
        return u"Stoppeklokke"_s;
    case 11:
        return u"ストップウォッチ"_s;
    default:
        return u"Stopwatch"_s;
    }
}

QString AppTexts::LanguageStringStart() const
{
    switch (App::get().gLanguage) {
    case 11:
        return u"スタート"_s;
    default:
        return u"Start"_s;
    }
}

QString AppTexts::LanguageStringStop() const
{
    switch (App::get().gLanguage) {
    case 11:
        return u"ストップ"_s;
    default:
        return u"Stop"_s;
    }
}

QString AppTexts::LanguageStringAusloesenderSensorFuer() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"capteur de d"_s + ckea + u"clenchement pour"_s;
    case 2:
        return u"ausl"_s + ckoe + u"sender Sensor f"_s + ckue + u"r"_s;
    case 3:
        return u"sensore di attivazione per"_s;
    case 4:
        return u"activerende sensor voor"_s;
    case 5:
        return u"utl"_s + ckoe + u"sande sensor f"_s + ckoe + u"r"_s;
    case 6:
        return u"sensor de activaci"_s + ckoa + u"n para"_s;
    case 7:
        return u"udl"_s + ckoo + u"sende sensor for"_s;
    case 8:
        return u"sensor de acionamento para"_s;
    case 9:
        return u"utl"_s + ckoo + u"sende sensor for"_s;
    case 11:
        return u"トリガーセンサー"_s;
    default:
        return u"triggering sensor for"_s;
    }
}

QString AppTexts::LanguageStringStoppuhrStartenManuell() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"D"_s + ckea + u"marrer le chronom"_s + ckeg + u"tre manuellement"_s;
    case 2:
        return u"Stoppuhr manuell starten"_s;
    case 3:
        return u"Avviare il cronometro manualmente"_s;
    case 4:
        return u"Stopwatch handmatig starten"_s;
    case 5:
        return u"Starta stoppuret manuellt"_s;
    case 6:
        return u"Iniciar el cron"_s + ckoa + u"metro manualmente"_s;
    case 7:
        return u"Start stopuret manuelt"_s;
    case 8:
        return u"Iniciar o cron"_s + ckoa + u"metro manualmente"_s;
    case 9:
        return u"Start stoppeklokken manuelt"_s;
    case 11:
        return u"ストップウォッチを手動で開始"_s;
    default:
        return u"Manually start stopwatch"_s;
    }
}

QString AppTexts::LanguageStringOderDurchRueckmelder() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"ou d"_s + ckea + u"clenchement par capteurs"_s;
    case 2:
        return u"oder mittels R"_s + ckue + u"ckmelder"_s;
    case 3:
        return u"o attivazione tramite sensori"_s;
    case 4:
        return u"of activeren door sensoren"_s;
    case 5:
        return u"eller utl"_s + ckoe + u"sning via sensorer"_s;
    case 6:
        return u"o activaci"_s + ckoa + u"n por sensores"_s;
    case 7:
        return u"eller udl"_s + ckoo + u"sning via sensorer"_s;
    case 8:
        return u"ou acionamento por sensores"_s;
    case 9:
        return u"eller utl"_s + ckoo + u"sning via sensorer"_s;
    case 11:
        return u"またはセンサーによるトリガー"_s;
    default:
        return u"or triggering by sensors"_s;
    }
}

QString AppTexts::LanguageStringGeraetekenner() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"ID de l'appareil"_s;
    case 2:
        return u"Ger"_s + ckae + u"tekenner"_s;
    case 3: case 6:
        return u"ID del dispositivo"_s;
    case 4:
        return u"Apparaat-ID"_s;
    case 5: case 9:
        return u"Enhets-ID"_s;
    case 7:
        return u"Enheds-ID"_s;
    case 8:
        return u"ID do dispositivo"_s;
    case 11:
        return u"デバイスID"_s;
    default:
        return u"Device-ID"_s;
    }
}

QString AppTexts::LanguageStringSensorNumber() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Num"_s + ckea + u"ro de capteur"_s;
    case 2:
        return u"Kontakt-Nr."_s;
    case 3:
        return u"Sensore n."_s;
    case 4: case 7: case 9:
        return u"Sensor nr."_s;
    case 5:
        return u"Sensor nr"_s;
    case 6:
        return u"Sensor n"_s + ckua + u"m."_s;
    case 8:
        return u"Sensor n."_s;
    case 11:
        return u"センサー番号"_s;
    default:
        return u"Sensor no."_s;
    }
}

QString AppTexts::LanguageStringDistance() const
{
    switch (App::get().gLanguage) {
    case 1: case 7:
        return u"Distance"_s;
    case 2:
        return u"Wegstrecke"_s;
    case 3:
        return u"Distanza"_s;
    case 4:
        return u"Afstand"_s;
    case 5:
        return u"Avst"_s + ckao + u"nd"_s;
    case 6:
        return u"Distancia"_s;
    case 8:
        return u"Dist"_s + ckac + u"ncia"_s;
    case 9:
        return u"Avstand"_s;
    case 11:
        return u"距離"_s;
    default:
        return u"Distance"_s;
    }
}

QString AppTexts::LanguageStringScale() const
{
    switch (App::get().gLanguage) {
    case 1:
        return cGEa + u"chelle"_s;
    case 2:
        return u"Ma"_s + csz + u"stab"_s;
    case 3:
        return u"Scala"_s;
    case 4:
        return u"Schaal"_s;
    case 5:
        return u"Skala"_s;
    case 6: case 8:
        return u"Escala"_s;
    case 7:
        return u"M"_s + ckao + u"lestok"_s;
    case 9:
        return u"M"_s + ckao + u"lestokk"_s;
    case 11:
        return u"縮尺"_s;
    default:
        return u"Scale"_s;
    }
}

QString AppTexts::LanguageStringElapsedTime() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Temps "_s + ckea + u"coul"_s + ckea;
    case 2:
        return u"Verstrichene Zeit"_s;
    case 3:
        return u"Tempo trascorso"_s;
    case 4:
        return u"Verstreken tijd"_s;
    case 5:
        return u"F"_s + ckoe + u"rfluten tid"_s;
    case 6:
        return u"Tiempo transcurrido"_s;
    case 7:
        return u"Forl"_s + ckoo + u"bet tid"_s;
    case 8:
        return u"Tempo decorrido"_s;
    case 9:
        return u"Forl"_s + ckoo + u"pt tid"_s;
    case 11:
        return u"経過時間"_s;
    default:
        return u"Elapsed time"_s;
    }
}

QString AppTexts::LanguageStringSpeed() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Vitesse"_s;
    case 2:
        return u"Geschwindigkeit"_s;
    case 3:
        return u"Velocit"_s + ckag;
    case 4:
        return u"Snelheid"_s;
    case 5: case 9:
        return u"Hastighet"_s;
    case 6:
        return u"Velocidad"_s;
    case 7:
        return u"Hastighed"_s;
    case 8:
        return u"Velocidade"_s;
    case 11:
        return u"速度"_s;
    default:
        return u"Speed"_s;
    }
}
