// The rules of the XML files: hex-coded texts and element names.
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "exchange/ImportFelder.h"
#include "exchange/XmlBloecke.h"
#include "exchange/XmlModellStrom.h"
#include "exchange/XmlWerte.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(XmlWerte, DekodierHexTable)
{
    const std::pair<const char16_t *, const char16_t *> faelle[] = {
        {u"", u""},
        {u"41", u"A"},
        {u"e9", u"é"},
        {u"E9", u"é"},
        {u"414", u"A"},          // a last single digit is ignored
        {u"4a", u"J"},
        {u"4A", u"J"},
        {u"4G", u""},            // code 4, a control character
        {u"G141", u"A"},         // a pair beyond F gives 0, dropped
        {u"00", u""},            // no NUL
        {u"0041", u"A"},
        {u"0909", u"\t\t"},      // tab, CR and LF stay
        {u"0D0A", u"\r\n"},
        {u"7F", u""},
        {u"000020AC", u"€"},   // "00" and six digits: a code point above U+00FF
        {u"000004164E", u"ЖN"},
        {u"00110000", u""},      // beyond Unicode
        {u"00ZZZZZZ41", u"A"},   // "00" without six digits: a NUL, dropped
    };
    for (const auto &[kodiert, text] : faelle)
        EXPECT_EQ(XmlWerte::DekodierHex(QString::fromUtf16(kodiert)), QString::fromUtf16(text))
            << QString::fromUtf16(kodiert).toStdString();
}

TEST(XmlWerte, ElementNamesFromTitles)
{
    EXPECT_EQ(XmlWerte::ElementName(Resourcen::ResHistorie()), XmlWerte::ElementName(XmlBloecke::ResHistorie()));
    EXPECT_EQ(XmlWerte::ElementName(Resourcen::ResErsatzteile()), u"SpareParts"_s);
    EXPECT_EQ(XmlWerte::ElementName(u"Café (neu)"_s), u"Caf"_s + u"neu"_s);
    EXPECT_EQ(XmlWerte::ElementName(u"Жук"_s), u"Жук"_s);
    EXPECT_EQ(ImportFelder::ElementName(25), u"AddressDigital"_s);
    // Every field up to 69 is found by its own name, in any letter case;
    // a name that still holds a deleted character is no field.
    for (int n = 1; n <= 69; ++n)
        EXPECT_EQ(ImportFelder::FeldVonElement(ImportFelder::ElementName(n).toUpper()), n) << n;
    EXPECT_EQ(ImportFelder::FeldVonElement(u"Vendor No."_s), 0);
    EXPECT_EQ(ImportFelder::FeldVonElement(u"Notice"_s), 0);
}

TEST(XmlWerte, ElementNamesFollowTheRunningLanguage)
{
    const XmlElement englisch{u"History"_s, {}, {}, 0};
    const XmlElement deutsch{u"Verlauf"_s, {}, {}, 0};
    const XmlBloecke::Block *historie = XmlBloecke::Bloecke()[0];
    // Asked in English first, so the names of that language are formed.
    EXPECT_EQ(ImportFelder::FeldVonElement(u"AddressDigital"_s), 25);
    EXPECT_EQ(XmlBloecke::BlockVon(englisch), historie);

    QStringList titel = Resourcen::ResImportHauptListe().split(u'\t');
    titel[24] = u"Adresse (digital)"_s;
    SetzeUebersetzungen({{u"Resourcen.ResImportHauptListe"_s, titel.join(u'\t')},
                         {u"ImportDialogXML.ResHistorie"_s, u"Verlauf"_s}});
    EXPECT_EQ(ImportFelder::FeldVonElement(u"Adressedigital"_s), 25);
    EXPECT_EQ(ImportFelder::FeldVonElement(u"AddressDigital"_s), 0);
    EXPECT_EQ(XmlBloecke::BlockVon(deutsch), historie);
    EXPECT_EQ(XmlBloecke::BlockVon(englisch), nullptr);

    SetzeUebersetzungen({});
    EXPECT_EQ(ImportFelder::FeldVonElement(u"AddressDigital"_s), 25);
    EXPECT_EQ(XmlBloecke::BlockVon(englisch), historie);
}

TEST(XmlWerte, ValueOfAFieldElement)
{
    QBuffer datei;
    datei.setData("<R><Liste><r><a>text</a><b/><c>   </c><d>x<i/>y</d><e>&lt;&amp;</e>"
                  "<f>B<!--x-->R<![CDATA[ <1>]]></f><g>\n <i/> </g></r></Liste></R>");
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    XmlModellStrom strom(&datei, 1000);
    XmlElement r;
    int zeile = 0;
    ASSERT_TRUE(strom.Naechstes(&r, zeile));
    ASSERT_EQ(r.kinder.size(), 7u);
    EXPECT_EQ(XmlWerte::Wert(r.kinder[0]), u"text"_s);
    EXPECT_TRUE(XmlWerte::Wert(r.kinder[1]).isNull());
    EXPECT_EQ(XmlWerte::Wert(r.kinder[2]), u"   "_s); // a blank value is kept
    EXPECT_EQ(XmlWerte::Wert(r.kinder[3]), u""_s);    // an element inside
    EXPECT_EQ(XmlWerte::Wert(r.kinder[4]), u"<&"_s);
    EXPECT_EQ(XmlWerte::Wert(r.kinder[5]), u"BR <1>"_s); // the comment left out
    // Child nodes: text, element, text; one text; none; blank layout is none.
    const int knoten[] = {1, 0, 1, 3, 1, 1, 1};
    for (size_t i = 0; i < r.kinder.size(); ++i)
        EXPECT_EQ(r.kinder[i].knoten, knoten[i]) << i;
    EXPECT_FALSE(strom.Naechstes(&r, zeile));
    EXPECT_FALSE(strom.Fehler());
}

} // namespace
