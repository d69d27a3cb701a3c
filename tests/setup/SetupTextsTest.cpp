// The setup window's own refusals of what its fields hold, in every menu language.
#include "setup/SetupRules.h"
#include "setup/SetupTexts.h"
#include "support/LanguageTables.h"

#include <gtest/gtest.h>

using testsupport::expectEveryLanguage;

// The text functions get the language as an argument, while inputProblem has no such parameter and
// follows App's gLanguage. Both ways are checked here.
TEST(SetupTexts, FieldRefusalsInEveryLanguage)
{
    // The language is state of the shared App, so the test starts from a reset one instead of what
    // an earlier test left.
    App::resetForTests();
    // Both rows list their eleven texts in the same order, English first and Japanese last, so a
    // language added or moved in one row needs the same change in the other. The European texts
    // are spelled without accents, as in "hote" or "aer", and must match the program's wording.
    expectEveryLanguage({
        {"address", [](qint64 l) { return addressProblemText(l, "1.2.3"); },
         {"The address \"1.2.3\" is neither an IPv4 address (such as 192.168.1.20) nor a host name.",
          "L'adresse \"1.2.3\" n'est ni une adresse IPv4 (par exemple 192.168.1.20) ni un nom d'hote.",
          "Die Adresse \"1.2.3\" ist weder eine IPv4-Adresse (etwa 192.168.1.20) noch ein Rechnername.",
          "L'indirizzo \"1.2.3\" non e ne un indirizzo IPv4 (ad esempio 192.168.1.20) ne un nome host.",
          "Het adres \"1.2.3\" is geen IPv4-adres (zoals 192.168.1.20) en ook geen hostnaam.",
          "Adressen \"1.2.3\" aer varken en IPv4-adress (till exempel 192.168.1.20) eller ett vaerdnamn.",
          "La direccion \"1.2.3\" no es ni una direccion IPv4 (por ejemplo 192.168.1.20) ni un nombre de host.",
          "Adressen \"1.2.3\" er hverken en IPv4-adresse (f.eks. 192.168.1.20) eller et vaertsnavn.",
          "O endereco \"1.2.3\" nao e um endereco IPv4 (por exemplo 192.168.1.20) nem um nome de anfitriao.",
          "Adressen \"1.2.3\" er verken en IPv4-adresse (for eksempel 192.168.1.20) eller et vertsnavn.",
          "アドレス「1.2.3」はIPv4アドレス（例: 192.168.1.20）でもホスト名でもありません。"}},
        {"port", [](qint64 l) { return portProblemText(l, "70000"); },
         {"The port \"70000\" is not a number from 1 to 65535.",
          "Le port \"70000\" n'est pas un nombre de 1 a 65535.",
          "Der Port \"70000\" ist keine Zahl von 1 bis 65535.",
          "La porta \"70000\" non e un numero da 1 a 65535.",
          "De poort \"70000\" is geen getal van 1 tot en met 65535.",
          "Porten \"70000\" aer inget tal fran 1 till 65535.",
          "El puerto \"70000\" no es un numero de 1 a 65535.",
          "Porten \"70000\" er ikke et tal fra 1 til 65535.",
          "A porta \"70000\" nao e um numero de 1 a 65535.",
          "Porten \"70000\" er ikke et tall fra 1 til 65535.",
          "ポート「70000」は1から65535までの数値ではありません。"}},
    });
    // Connect's check says it in the user's language.
    App::get().gLanguage = 4;
    // Language 4 is Dutch, the fifth text of the rows above counted from 0. The address and the
    // outgoing port are good, so the refusal can only concern the incoming "0", a number but below
    // the range.
    EXPECT_EQ(setuprules::inputProblem(1, "192.168.1.70", "15731", "0", true, true),
              "De poort \"0\" is geen getal van 1 tot en met 65535.");
}
