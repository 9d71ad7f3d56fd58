// The PDF and spooler settings dialogs: what they give after OK, Cancel and
// the close box, what they remember, how they read and bound their numbers.
#include "DruckHilfen.h"

#include "DialogPruefung.h"
#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "reports/DruckCUPS.h"
#include "reports/DruckPDF.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The helpers find widgets by their object names, so they depend on the names given in the
// dialogs' forms.
class DruckDialogeTest : public DruckTest
{
protected:
    template<typename Dialog>
    static void Setze(Dialog &d, const char *name, int zeile)
    {
        // `template` is needed because the dialog's type depends on the template parameter, so
        // findChild is a dependent member template.
        d.template findChild<QComboBox *>(QString::fromLatin1(name))->setCurrentIndex(zeile);
    }
    template<typename Dialog>
    static void Tippe(Dialog &d, const char *name, const QString &text)
    {
        d.template findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
    }
    template<typename Dialog>
    static QString Feld(Dialog &d, const char *name)
    {
        return d.template findChild<QLineEdit *>(QString::fromLatin1(name))->text();
    }
    template<typename Dialog>
    static QPushButton *Knopf(Dialog &d, const char *name)
    {
        return d.template findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Shows the dialog modally; the action answers it.
    template<typename Dialog>
    static void Zeige(Dialog &d, std::function<void(Dialog &)> aktion)
    {
        // The answer is registered before exec, because exec blocks until the action closes the
        // dialog; capturing d by reference works since d outlives exec.
        WennModal([&d, aktion] { aktion(d); });
        d.exec();
    }
    static QString Gespeichert(const QString &feld, int n)
    {
        QString wert;
        return GlobaleDaten::VorEin->LadeFeld(feld, n, wert) ? wert : u"<none>"_s;
    }
};

// These dialogs are tested on SQLite only.
INSTANTIATE_TEST_SUITE_P(Sqlite, DruckDialogeTest, ::testing::Values(int(DbKind::Local)), OffeneSammlung::Name);

// The defaulted == lets EXPECT_EQ compare every field at once, and PrintTo below makes a failure
// print them.
struct PdfWerte {
    QString format, ausrichtung, schrift;
    int groesse, links, rand;
    bool ok;
    bool operator==(const PdfWerte &) const = default;
};

void PrintTo(const PdfWerte &w, std::ostream *os)
{
    *os << w.format.toStdString() << ' ' << w.ausrichtung.toStdString() << ' ' << w.schrift.toStdString() << ' '
        << w.groesse << ' ' << w.links << ' ' << w.rand << ' ' << w.ok;
}

PdfWerte Werte(const DruckPDF &d)
{
    PdfWerte w;
    // The expected cases show that a dialog not accepted gives false, empty texts and zero
    // numbers.
    w.ok = d.GetWerte(w.format, w.ausrichtung, w.schrift, w.groesse, w.links, w.rand);
    return w;
}

struct PdfFall {
    const char *name;
    std::function<void(DruckPDF &)> aktion;
    PdfWerte erwartet;
};

TEST_P(DruckDialogeTest, PdfDialogGivesTheChoicesAfterOkOnly)
{
    auto ok = [](DruckPDF &d) { Knopf(d, "OK")->click(); };
    // Each case runs on a new dialog after the stored settings are removed. Size row 3 gives 13
    // and row 4 gives 12, so the rows are not in size order.
    const PdfFall faelle[] = {
        {"defaults", ok, {u"a4"_s, u"p"_s, u"Courier"_s, 10, 0, 0, true}},
        {"cancel", [](DruckPDF &d) { Setze(d, "Papierformat", 4); Knopf(d, "Abbrechen")->click(); },
         {{}, {}, {}, 0, 0, 0, false}},
        {"close box", [](DruckPDF &d) { d.close(); }, {{}, {}, {}, 0, 0, 0, false}},
        {"landscape legal, 4th and 5th size rows",
         [](DruckPDF &d) {
             Setze(d, "Papierformat", 4);
             Setze(d, "Ausrichtung", 1);
             Setze(d, "SchriftGroesse", 3);
             Knopf(d, "OK")->click();
         },
         {u"legal"_s, u"l"_s, u"Courier"_s, 13, 0, 0, true}},
        {"size row 4 is 12", [](DruckPDF &d) { Setze(d, "SchriftGroesse", 4); Knopf(d, "OK")->click(); },
         {u"a4"_s, u"p"_s, u"Courier"_s, 12, 0, 0, true}},
        {"margin 20, left empty; leading number read",
         [](DruckPDF &d) {
             Setze(d, "SchriftArt", 3);
             Tippe(d, "BlattRand", u"20"_s);
             // Only the leading digits are read: "1200abc" gives 1200.
             Tippe(d, "BlattLinks", u"1200abc"_s);
             Knopf(d, "OK")->click();
         },
         {u"a4"_s, u"p"_s, u"Times"_s, 10, 1200, 20, true}},
    };
    for (const PdfFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The buffer and the stored field are both cleared, because the dialog remembers its state
        // even after Cancel, which would carry one case into the next.
        GlobaleDaten::VorEin->ResetPuffer();
        db().execute(u"delete from Voreinstellung where Feld = 'WertWertePDF'"_s);
        db().commit();
        DruckPDF d;
        Zeige<DruckPDF>(d, fall.aktion);
        EXPECT_EQ(Werte(d), fall.erwartet);
    }
}

TEST_P(DruckDialogeTest, PdfDialogRemembersItsStateHoweverItCloses)
{
    {
        DruckPDF d;
        Zeige<DruckPDF>(d, [](DruckPDF &d) {
            Setze(d, "Papierformat", 3);
            Setze(d, "Ausrichtung", 1);
            Setze(d, "SchriftArt", 5);
            Setze(d, "SchriftGroesse", 4);
            Tippe(d, "BlattRand", u"7"_s);
            Tippe(d, "BlattLinks", u""_s);
            Knopf(d, "Abbrechen")->click();
        });
    }
    // Stored in the order paper, orientation, font, size, border, left: pop-ups as row numbers,
    // fields as typed text.
    const QStringList gespeichert = {u"3"_s, u"1"_s, u"5"_s, u"4"_s, u"7"_s, u""_s};
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Gespeichert(u"WertWertePDF"_s, n), gespeichert[n - 1]) << n;
    DruckPDF wieder;
    // Disabling the border field does not drop the remembered margin of 7, which the values below
    // still give.
    wieder.DisableBorder();
    EXPECT_FALSE(wieder.findChild<QLineEdit *>(u"BlattRand"_s)->isEnabled());
    Zeige<DruckPDF>(wieder, [](DruckPDF &d) { Knopf(d, "OK")->click(); });
    // Paper row 3 is letter, font row 5 is ZapfDingbats and size row 4 is 12; the empty left
    // border reads as 0.
    EXPECT_EQ(Werte(wieder), (PdfWerte{u"letter"_s, u"l"_s, u"ZapfDingbats"_s, 12, 0, 7, true}));
}

TEST_P(DruckDialogeTest, PdfDialogBoundsItsMargins)
{
    const struct {
        const char *text;
        bool ok;
    } faelle[] = {{"0", true}, {"", true}, {"20000", true}, {"-1", false}, {"20001", false}, {"99999999999", false}};
    DruckPDF d;
    for (const auto &fall : faelle) {
        Tippe(d, "BlattRand", QString::fromLatin1(fall.text));
        EXPECT_EQ(Knopf(d, "OK")->isEnabled(), fall.ok) << fall.text;
    }
    PruefeKeinTextAbgeschnitten(&d);
    SpeichereBildschirmfoto(&d, u"DruckPDF"_s);
}

struct CupsWerte {
    QString papier;
    int skalierung, dpi, breite, hoehe, links, rand;
    bool ok;
    bool operator==(const CupsWerte &) const = default;
};

void PrintTo(const CupsWerte &w, std::ostream *os)
{
    *os << w.papier.toStdString() << ' ' << w.skalierung << ' ' << w.dpi << ' ' << w.breite << 'x' << w.hoehe << ' '
        << w.links << ' ' << w.rand << ' ' << w.ok;
}

CupsWerte Werte(const DruckCUPS &d)
{
    CupsWerte w;
    w.ok = d.GetWerte(w.papier, w.skalierung, w.dpi, w.breite, w.hoehe, w.links, w.rand);
    return w;
}

struct CupsFall {
    const char *name;
    std::function<void(DruckCUPS &)> aktion;
    CupsWerte erwartet;
};

TEST_P(DruckDialogeTest, SpoolerDialogComputesThePageFromPaperAndResolution)
{
    // Makes an action that picks the paper and resolution rows and then presses OK.
    auto waehle = [](int papier, int dpi) {
        return [=](DruckCUPS &d) {
            Setze(d, "Papierformat", papier);
            Setze(d, "DruckAufloesung", dpi);
            Knopf(d, "OK")->click();
        };
    };
    // Resolution rows 0, 1 and 2 give 150, 300 and 600 dpi, and the scaling 2, 4, 8. Width,
    // height, left and margin double with each step: A4 is 1190x1684 at 150 and 2380x3368 at 300.
    // Even Cancel and the close box give 150 dpi, though not accepted.
    const CupsFall faelle[] = {
        {"A4 150", waehle(0, 0), {u"A4"_s, 2, 150, 1190, 1684, 180, 10, true}},
        {"A4 300", waehle(0, 1), {u"A4"_s, 4, 300, 2380, 3368, 360, 20, true}},
        {"A4 600", waehle(0, 2), {u"A4"_s, 8, 600, 4760, 6736, 720, 40, true}},
        {"Letter 150", waehle(1, 0), {u"Letter"_s, 2, 150, 1224, 1584, 180, 10, true}},
        {"Letter 600", waehle(1, 2), {u"Letter"_s, 8, 600, 4896, 6336, 720, 40, true}},
        {"typed width, leading number", [](DruckCUPS &d) { Tippe(d, "Breite", u"1200abc"_s); Knopf(d, "OK")->click(); },
         {u"A4"_s, 2, 150, 1200, 1684, 180, 10, true}},
        {"typed width lost on a new choice",
         [](DruckCUPS &d) {
             Tippe(d, "Breite", u"1000"_s);
             Setze(d, "DruckAufloesung", 1);
             // Choosing a resolution again recomputes the page, so the typed 1000 is replaced by
             // 1190.
             Setze(d, "DruckAufloesung", 0);
             Knopf(d, "OK")->click();
         },
         {u"A4"_s, 2, 150, 1190, 1684, 180, 10, true}},
        {"cancel", [](DruckCUPS &d) { Knopf(d, "Abbrechen")->click(); }, {{}, 0, 150, 0, 0, 0, 0, false}},
        {"close box", [](DruckCUPS &d) { d.close(); }, {{}, 0, 150, 0, 0, 0, 0, false}},
    };
    for (const CupsFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        GlobaleDaten::VorEin->ResetPuffer();
        db().execute(u"delete from Voreinstellung where Feld = 'WertWerteCUPS'"_s);
        db().commit();
        DruckCUPS d;
        // With nothing stored, both commands show their defaults.
        EXPECT_EQ(Feld(d, "DruckPara"), u"lpr -o media=^1 ^2"_s);
        EXPECT_EQ(Feld(d, "LoeschPara"), u"rm ^1"_s);
        Zeige<DruckCUPS>(d, fall.aktion);
        EXPECT_EQ(Werte(d), fall.erwartet);
    }
}

TEST_P(DruckDialogeTest, SpoolerDialogRemembersFieldsAndStoresCommandsOnOkOnly)
{
    {
        DruckCUPS d;
        Zeige<DruckCUPS>(d, [](DruckCUPS &d) {
            Setze(d, "Papierformat", 1);
            Setze(d, "DruckAufloesung", 2);
            Tippe(d, "Breite", u"5000"_s);
            Tippe(d, "DruckPara", u""_s);
            // LoeschParaStandard puts back the default delete command, but under Cancel neither
            // command is stored.
            Knopf(d, "LoeschParaStandard")->click();
            Knopf(d, "Abbrechen")->click();
        });
    }
    // Rows 1 and 2 are stored as indices, then 720 left and 40 margin, the typed width 5000, and
    // 6336, the letter height at 600 dpi from the table above.
    const QStringList gespeichert = {u"1"_s, u"2"_s, u"720"_s, u"40"_s, u"5000"_s, u"6336"_s};
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Gespeichert(u"WertWerteCUPS"_s, n), gespeichert[n - 1]) << n;
    // No print command was stored on Cancel.
    EXPECT_EQ(Gespeichert(u"CUPSDrucken"_s, 1), u"<none>"_s);
    {
        DruckCUPS d;
        EXPECT_EQ(Feld(d, "Breite"), u"5000"_s); // survives reopening though it no longer fits the paper
        EXPECT_EQ(Feld(d, "DruckPara"), u"lpr -o media=^1 ^2"_s);
        Zeige<DruckCUPS>(d, [](DruckCUPS &d) {
            // The print command is emptied, and the typed delete command is reset to its default
            // before OK.
            Tippe(d, "DruckPara", u""_s);
            Tippe(d, "LoeschPara", u"x"_s);
            Knopf(d, "LoeschParaStandard")->click();
            Knopf(d, "OK")->click();
        });
    }
    // An emptied command is stored empty rather than falling back to the default, while the reset
    // delete command is stored as "rm ^1".
    EXPECT_EQ(GlobaleDaten::VorEin->GetCUPSDrucken(), QString());
    EXPECT_EQ(GlobaleDaten::VorEin->GetCUPSLoeschen(), u"rm ^1"_s);
    DruckCUPS d;
    EXPECT_EQ(Feld(d, "DruckPara"), QString()); // an emptied command stays empty
}

// A screen reader reads each field by its own label, not by the caption of
// the group box around it.
TEST_P(DruckDialogeTest, EachFieldIsReadByItsOwnLabel)
{
    DruckCUPS cups;
    PruefeGeleseneNamen(&cups, {{"Papierformat", u"Paper size:"}, {"DruckAufloesung", u"Resolution:"},
                                {"Rand", u"Border:"}, {"Breite", u"Width:"}, {"Links", u"Left:"}, {"Hoehe", u"Height:"},
                                {"DruckPara", u"Print:"}, {"LoeschPara", u"Delete:"}});
    DruckPDF pdf;
    PruefeGeleseneNamen(&pdf, {{"Papierformat", u"Paper size:"}, {"Ausrichtung", u"Orientation:"},
                               {"SchriftArt", u"Font:"}, {"SchriftGroesse", u"Size:"}, {"BlattRand", u"Border:"},
                               {"BlattLinks", u"Left border:"}});
}

TEST_P(DruckDialogeTest, SpoolerDialogBoundsThePage)
{
    const struct {
        const char *feld;
        const char *text;
        // Each case gets a new dialog, so one bad field cannot disable OK for the next. Width must
        // be 1 to 20000, while a left offset of 0 is allowed.
        bool ok;
    } faelle[] = {
        {"Breite", "1", true},      {"Breite", "20000", true}, {"Breite", "0", false},  {"Breite", "abc", false},
        {"Breite", "20001", false}, {"Hoehe", "-3", false},    {"Links", "0", true},    {"Rand", "-1", false},
        {"Rand", "20001", false},
    };
    for (const auto &fall : faelle) {
        DruckCUPS d;
        Tippe(d, fall.feld, QString::fromLatin1(fall.text));
        EXPECT_EQ(Knopf(d, "OK")->isEnabled(), fall.ok) << fall.feld << ' ' << fall.text;
    }
    DruckCUPS d;
    PruefeKeinTextAbgeschnitten(&d);
    SpeichereBildschirmfoto(&d, u"DruckCUPS"_s);
}

} // namespace
