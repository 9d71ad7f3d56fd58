// The controls of the preferences window as data: one row per control of
// pages 1 to 3 in creation order, with its kind, page, group box, text,
// place in window coordinates (72 dpi) and the input it accepts; then the
// category page, the default-value page and the output field list.
#include "VoreinMenue.h"

#include "AusgabeListenModell.h"

#include "core/Resourcen.h"
#include "refdata/KategorienContainer.h"
#include "refdata/WertListe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each kind decides the widget class that ErstelleTabellenElemente builds for a row: Gruppe a
// QGroupBox, Label a QLabel, Feld a QLineEdit, PopUp a QComboBox, Check a QCheckBox, Knopf a
// QPushButton and Leinwand a FarbFeld.
enum class Art { Gruppe, Label, Feld, PopUp, Check, Knopf, Leinwand };

using TextQuelle = QString (*)();

// One row of Elemente. A row whose gruppe names a box must come after that box's own row, because
// Eltern finds the box in m_elemente, where a box only appears once its row has been built.
struct Steuer {
    const char *name;
    Art art;
    // Eltern indexes m_seiten with seite - 1, so page 1 is m_seiten[0]; the table itself only uses
    // pages 1 to 3.
    int seite;          // 1..6
    const char *gruppe; // the group box that holds it; nullptr: the page itself
    // When set, it is called and wins over literal; for a pop-up its result is split at each CR
    // into the rows.
    TextQuelle text;    // caption, label text or pop-up rows (parted by CR)
    const char *literal; // text when there is no localized one
    // These are central-widget coordinates; Platziere turns them into the parent's own
    // coordinates.
    QRect ort;          // window coordinates
    const char *muster; // what a text field accepts (limits, digits); nullptr: anything
    TextQuelle hilfe;   // help tag
    // Used only for pop-ups that have rows; FeldHoeheDialoge and ControlHoeheDialoge start at row
    // 6, every other row at 0.
    int zeile = 0;      // pop-up row chosen at creation
};

// Builds "1\r2\r…\r19", which gives 19 pop-up rows; row index n shows the number n + 1, the value
// IndexPlus1 writes.
QString Zahlen1bis19()
{
    QStringList zahlen;
    for (int i = 1; i <= 19; ++i)
        zahlen.append(QString::number(i));
    return zahlen.join(u'\r');
}

using V = VoreinMenue;
namespace R = Resourcen;

// These names must match the object names of the Gruppe rows they refer to; the page 2 rows spell
// their box names out instead.
const char *const Einheiten = "EinheitenBox";
const char *const Backup = "BackUpBox";
const char *const Sonstiges = "SonstigesBox";
const char *const HTML = "HTMLBox";
const char *const SonstExport = "SonstExportBox";
// A TCP port: 1 to 65535, without leading zeros; the field is wide enough for five digits.
const char *const PortMuster = "[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5]";

// Pages 1 to 3. The separators of amounts take one character each, the
// decimal separator never a digit, the thousands separator no digit or none;
// the backup count 1 to 99, the port 1 to 65535, the preview height from 1.
const Steuer Elemente[] = {
    {"EinheitenBox", Art::Gruppe, 1, nullptr, V::ResEinheitenDP, nullptr, {20, 46, 565, 147}, nullptr, nullptr},
    {"KommaText", Art::Label, 1, Einheiten, V::ResWaehrungDP, nullptr, {32, 72, 61, 18}, nullptr, nullptr},
    {"Vorkomma", Art::Feld, 1, Einheiten, nullptr, "Eur", {112, 70, 35, 22}, ".{0,3}", nullptr},
    {"KommaTrenn", Art::Feld, 1, Einheiten, nullptr, ",", {151, 70, 12, 22}, "[^0-9]", nullptr},
    {"Nachkomma", Art::Feld, 1, Einheiten, nullptr, "Cen", {167, 70, 35, 22}, ".{0,3}", nullptr},
    {"NachkommaStellen", Art::Feld, 1, Einheiten, nullptr, "2", {219, 70, 17, 22}, ".?", nullptr},
    {"NachkommaText", Art::Label, 1, Einheiten, V::ResNachkommastellen, nullptr, {243, 72, 138, 18}, nullptr, nullptr},
    {"LaengeModellText", Art::Label, 1, Einheiten, V::ResLaengeModellDP, nullptr, {32, 102, 111, 18}, nullptr, nullptr},
    {"LaengeModell", Art::PopUp, 1, Einheiten, nullptr, nullptr, {147, 101, 80, 20}, nullptr, nullptr},
    {"LaengeOrgText", Art::Label, 1, Einheiten, V::ResLaengeOrgDP, nullptr, {32, 132, 111, 18}, nullptr, nullptr},
    {"LaengeOrg", Art::PopUp, 1, Einheiten, nullptr, nullptr, {147, 131, 80, 20}, nullptr, nullptr},
    {"LeistungText", Art::Label, 1, Einheiten, R::ResLeistungDP, nullptr, {32, 162, 111, 18}, nullptr, nullptr},
    {"Leistung", Art::PopUp, 1, Einheiten, nullptr, nullptr, {147, 161, 80, 20}, nullptr, nullptr},
    {"GewichtText", Art::Label, 1, Einheiten, R::ResGewichtDP, nullptr, {276, 101, 110, 18}, nullptr, nullptr},
    {"Gewicht", Art::PopUp, 1, Einheiten, nullptr, nullptr, {391, 101, 80, 20}, nullptr, nullptr},
    {"AnzugText", Art::Label, 1, Einheiten, R::ResAnzugDP, nullptr, {276, 132, 110, 18}, nullptr, nullptr},
    {"Anzug", Art::PopUp, 1, Einheiten, nullptr, nullptr, {391, 131, 80, 20}, nullptr, nullptr},
    {"GeschwindigkeitText", Art::Label, 1, Einheiten, R::ResGeschwDP, nullptr, {276, 162, 110, 18}, nullptr, nullptr},
    {"Geschwindigkeit", Art::PopUp, 1, Einheiten, nullptr, nullptr, {391, 161, 80, 20}, nullptr, nullptr},
    {"TausenderTrenn", Art::Feld, 1, Einheiten, nullptr, ",", {97, 70, 12, 22}, "[^0-9]?", nullptr},
    {"DatumformatText", Art::Label, 1, Einheiten, V::ResDatumDP, nullptr, {382, 72, 47, 18}, nullptr, nullptr},
    {"Datumformat", Art::PopUp, 1, Einheiten, R::ResDatumFormate, nullptr, {436, 71, 103, 20}, nullptr, nullptr},

    {"BackUpBox", Art::Gruppe, 1, nullptr, V::ResDatensicherungDP, nullptr, {20, 203, 565, 116}, nullptr, nullptr},
    {"BackupTextVor", Art::Label, 1, Backup, V::ResBackupVor, nullptr, {32, 230, 240, 18}, nullptr, nullptr},
    {"Backup", Art::PopUp, 1, Backup, V::ResBackupAuswahl, nullptr, {276, 228, 116, 21}, nullptr, nullptr},
    {"OrdnerCheck", Art::Check, 1, Backup, V::ResDatensicherungOrdnerDP, nullptr, {32, 258, 205, 20}, nullptr, nullptr},
    {"BackupOrdnerButton", Art::Knopf, 1, Backup, nullptr, "...", {241, 258, 324, 20}, nullptr, nullptr},
    {"MaxBackupVorText", Art::Label, 1, Backup, V::ResMaximal, nullptr, {53, 289, 56, 18}, nullptr, nullptr},
    {"MaxBackup", Art::Feld, 1, Backup, nullptr, "2", {114, 287, 30, 22}, "[1-9][0-9]?", nullptr},
    {"MaxBackupNachText", Art::Label, 1, Backup, V::ResDatensicherungen, nullptr, {151, 289, 163, 18}, nullptr, nullptr},
    {"BackUpTextNach", Art::Label, 1, Backup, V::ResBackupNach, nullptr, {404, 230, 84, 18}, nullptr, nullptr},

    {"ListenBildchirmBox", Art::Gruppe, 2, nullptr, V::ResListBildschirmDP, nullptr, {20, 46, 565, 84}, nullptr, nullptr},
    {"SchriftArtBildschirmText", Art::Label, 2, "ListenBildchirmBox", R::ResSchriftartDP, nullptr, {32, 73, 67, 18}, nullptr, nullptr},
    {"SchriftArtBildschirm", Art::PopUp, 2, "ListenBildchirmBox", nullptr, nullptr, {103, 72, 250, 20}, nullptr, nullptr},
    {"SchriftGroesseBildschirmText", Art::Label, 2, "ListenBildchirmBox", R::ResGroesseDP, nullptr, {382, 73, 44, 18}, nullptr, nullptr},
    {"SchriftGroesseBildschirm", Art::PopUp, 2, "ListenBildchirmBox", nullptr, nullptr, {431, 72, 89, 20}, nullptr, nullptr},
    {"ListHintergrund", Art::Check, 2, "ListenBildchirmBox", V::ResHintergrund, nullptr, {32, 101, 286, 20}, nullptr, nullptr},
    {"ListFarbeText", Art::Label, 2, "ListenBildchirmBox", R::ResFarbeDP, nullptr, {322, 102, 58, 18}, nullptr, nullptr},
    {"ListFarbe", Art::Leinwand, 2, "ListenBildchirmBox", nullptr, nullptr, {386, 103, 25, 18}, nullptr, nullptr},
    {"ListenDruckerBox", Art::Gruppe, 2, nullptr, V::ResListDruckerDP, nullptr, {20, 140, 565, 55}, nullptr, nullptr},
    {"SchriftArtDrucker", Art::PopUp, 2, "ListenDruckerBox", nullptr, nullptr, {104, 165, 250, 20}, nullptr, nullptr},
    {"SchriftGroesseDruckerText", Art::Label, 2, "ListenDruckerBox", R::ResGroesseDP, nullptr, {382, 167, 48, 18}, nullptr, nullptr},
    {"SchriftGroesseDrucker", Art::PopUp, 2, "ListenDruckerBox", nullptr, nullptr, {434, 165, 89, 20}, nullptr, nullptr},
    {"SchriftArtDruckerText", Art::Label, 2, "ListenDruckerBox", R::ResSchriftartDP, nullptr, {32, 167, 67, 18}, nullptr, nullptr},
    {"DialogLinuxBox", Art::Gruppe, 2, nullptr, V::ResDialogAppearance, nullptr, {20, 205, 565, 83}, nullptr, nullptr},
    {"SchriftArtDialogeText", Art::Label, 2, "DialogLinuxBox", R::ResSchriftartDP, nullptr, {29, 230, 67, 18}, nullptr, nullptr},
    {"SchriftArtDialoge", Art::PopUp, 2, "DialogLinuxBox", nullptr, nullptr, {100, 229, 250, 20}, nullptr, nullptr},
    {"SchriftGroesseDialogeText", Art::Label, 2, "DialogLinuxBox", R::ResGroesseDP, nullptr, {379, 230, 48, 18}, nullptr, nullptr},
    {"SchriftGroesseDialoge", Art::PopUp, 2, "DialogLinuxBox", nullptr, nullptr, {431, 229, 89, 20}, nullptr, nullptr},
    {"FeldHoeheDialogeText", Art::Label, 2, "DialogLinuxBox", R::ResTextfeldHoeheDP, nullptr, {29, 260, 73, 18}, nullptr, nullptr},
    {"FeldHoeheDialoge", Art::PopUp, 2, "DialogLinuxBox", R::ResFeldHoehen, nullptr, {106, 259, 130, 20}, nullptr, nullptr, 6},
    {"ControlHoeheDialogeText", Art::Label, 2, "DialogLinuxBox", R::ResControlHoeheDP, nullptr, {319, 260, 66, 18}, nullptr, nullptr},
    {"ControlHoeheDialoge", Art::PopUp, 2, "DialogLinuxBox", R::ResFeldHoehen, nullptr, {390, 259, 130, 20}, nullptr, nullptr, 6},
    {"DialogDrucken", Art::Gruppe, 2, nullptr, V::ResDruckenDP, nullptr, {20, 298, 565, 72}, nullptr, nullptr},
    {"DruckPDF", Art::Check, 2, "DialogDrucken", V::ResDruckPDF, nullptr, {29, 322, 511, 20}, nullptr, V::HlpDruckPDF},
    {"DruckCUPS", Art::Check, 2, "DialogDrucken", V::ResDruckCUPS, nullptr, {29, 342, 330, 20}, nullptr, V::HlpDruckCUPS},

    {"SteckbriefBox", Art::Gruppe, 3, nullptr, R::ResSteckbriefDP, nullptr, {20, 46, 565, 106}, nullptr, nullptr},
    {"SteckbriefSeiten", Art::Check, 3, nullptr, V::ResSteckbriefSeite, nullptr, {32, 71, 250, 20}, nullptr, nullptr},
    {"SteckbriefTrenn", Art::Check, 3, nullptr, V::ResSteckbriefTrenn, nullptr, {326, 71, 250, 20}, nullptr, nullptr},
    {"SteckbriefTitel", Art::Check, 3, nullptr, V::ResSteckbriefTitel, nullptr, {32, 91, 250, 20}, nullptr, nullptr},
    {"BildergroesseVon", Art::PopUp, 3, nullptr, Zahlen1bis19, nullptr, {177, 117, 50, 20}, nullptr, nullptr},
    {"BildergroesseMitte", Art::Label, 3, nullptr, V::ResBildergroesseMitte, nullptr, {232, 118, 30, 18}, nullptr, nullptr},
    {"BildergroesseBis", Art::PopUp, 3, nullptr, Zahlen1bis19, nullptr, {265, 117, 50, 20}, nullptr, nullptr},
    {"BildergroesseNach", Art::Label, 3, nullptr, V::ResBildergroesseNach, nullptr, {323, 118, 48, 18}, nullptr, nullptr},
    {"HTMLBox", Art::Gruppe, 3, nullptr, V::ResHTMLDP, nullptr, {20, 162, 565, 178}, nullptr, nullptr},
    {"HTMLUebersichtText", Art::Label, 3, HTML, V::ResUebersichtDP, nullptr, {32, 191, 72, 18}, nullptr, nullptr},
    {"HTMLUebersicht", Art::Feld, 3, HTML, nullptr, "", {111, 188, 180, 22}, ".{0,250}", nullptr},
    {"HTMLHistorieText", Art::Label, 3, HTML, R::ResHistorieDP, nullptr, {32, 221, 72, 18}, nullptr, nullptr},
    {"HTMLHistorie", Art::Feld, 3, HTML, nullptr, "", {111, 218, 180, 22}, ".{0,250}", nullptr},
    {"HTMLErsatzText", Art::Label, 3, HTML, V::ResErsatzteileDP, nullptr, {32, 251, 78, 18}, nullptr, nullptr},
    {"HTMLErsatz", Art::Feld, 3, HTML, nullptr, "", {112, 249, 180, 22}, ".{0,250}", nullptr},
    {"HTMLFunktionenText", Art::Label, 3, HTML, R::ResFunktionenDP, nullptr, {32, 281, 74, 18}, nullptr, nullptr},
    {"HTMLFunktionen", Art::Feld, 3, HTML, nullptr, "", {111, 279, 180, 22}, ".{0,250}", nullptr},
    {"HTMLZugText", Art::Label, 3, HTML, R::ResZugbildungDP, nullptr, {311, 191, 75, 18}, nullptr, nullptr},
    {"HTMLZug", Art::Feld, 3, HTML, nullptr, "", {391, 189, 180, 22}, ".{0,250}", nullptr},
    {"HTMLLebenText", Art::Label, 3, HTML, R::ResLebenslaufDP, nullptr, {311, 221, 75, 18}, nullptr, nullptr},
    {"HTMLLeben", Art::Feld, 3, HTML, nullptr, "", {391, 219, 180, 22}, ".{0,250}", nullptr},
    {"HTMLNotizText", Art::Label, 3, HTML, V::ResNotizDP, nullptr, {311, 251, 75, 18}, nullptr, nullptr},
    {"HTMLNotiz", Art::Feld, 3, HTML, nullptr, "", {391, 249, 180, 22}, ".{0,250}", nullptr},
    {"HTMLVorschauHoeheText", Art::Label, 3, HTML, V::ResBilderHoeheText, nullptr, {32, 311, 166, 18}, nullptr, nullptr},
    {"HTMLVorschauHoehe", Art::Feld, 3, HTML, nullptr, "", {203, 309, 50, 22}, "[1-9][0-9]{0,8}", nullptr},
    {"HTMLVorschauHoeheNach", Art::Label, 3, HTML, V::ResBilderHoehePixel, nullptr, {259, 311, 48, 18}, nullptr, nullptr},
    {"SonstExportBox", Art::Gruppe, 3, nullptr, V::ResSonstigesDP, nullptr, {20, 350, 565, 91}, nullptr, nullptr},
    {"TitelExport", Art::Check, 3, SonstExport, V::ResTitelExport, nullptr, {32, 375, 539, 20}, nullptr, nullptr},
    {"ExportTrenn", Art::PopUp, 3, SonstExport, V::ResTrennzeichen, nullptr, {32, 402, 104, 20}, nullptr, nullptr},
    {"ExportTrennText", Art::Label, 3, SonstExport, V::ResTrennenSpaltenExport, nullptr, {144, 404, 427, 18}, nullptr, nullptr},
    {"BildergroesseText", Art::Label, 3, nullptr, V::ResBilderGroesseText, nullptr, {36, 118, 137, 18}, nullptr, nullptr},

    {"SonstigesBox", Art::Gruppe, 1, nullptr, V::ResSonstigesDP, nullptr, {20, 329, 565, 117}, nullptr, nullptr},
    {"UpdateCheck", Art::Check, 1, Sonstiges, V::ResUpdate, nullptr, {32, 353, 140, 20}, nullptr, nullptr},
    {"AutoSpeichern", Art::Check, 1, Sonstiges, V::ResAutoSpeichern, nullptr, {32, 373, 486, 20}, nullptr, nullptr},
    {"AutoSeriennummer", Art::Check, 1, Sonstiges, V::ResAutoSeriennummer, nullptr, {340, 353, 240, 20}, nullptr, nullptr},
    {"iOSSyncCheckDirekt", Art::Check, 1, Sonstiges, V::ResiOSSyncDirekt, nullptr, {32, 393, 276, 20}, nullptr, nullptr},
    {"IPAdresseText", Art::Label, 1, Sonstiges, V::ResIPAdresseDP, nullptr, {80, 412, 76, 18}, nullptr, nullptr},
    {"IPAdresse", Art::Label, 1, Sonstiges, nullptr, "255.255.255.255", {156, 412, 117, 18}, nullptr, nullptr},
    {"IPPortText", Art::Label, 1, Sonstiges, V::ResPortDP, nullptr, {276, 412, 32, 18}, nullptr, nullptr},
    {"IPPort", Art::Feld, 1, Sonstiges, nullptr, "8080", {310, 410, 54, 22}, PortMuster, V::HlpPort},
};

// The Tab key's order where it differs from creation order.
const char *const TabReihen[][13] = {
    {"TausenderTrenn", "Vorkomma", "KommaTrenn", "Nachkomma", "NachkommaStellen", "Datumformat", "LaengeModell",
     "Gewicht", "LaengeOrg", "Anzug", "Leistung", "Geschwindigkeit", "Backup"},
    {"HTMLUebersicht", "HTMLZug", "HTMLHistorie", "HTMLLeben", "HTMLErsatz", "HTMLNotiz", "HTMLFunktionen",
     "HTMLVorschauHoehe", "TitelExport", nullptr},
};

// The label whose text a screen reader reads as each field's name; without
// one a field in a group box would be read by the box's caption. A label
// that names several fields is the buddy of the first.
const char *const Beschriftungen[][2] = {
    {"TausenderTrenn", "KommaText"}, {"NachkommaStellen", "NachkommaText"}, {"LaengeModell", "LaengeModellText"},
    {"LaengeOrg", "LaengeOrgText"}, {"Leistung", "LeistungText"}, {"Gewicht", "GewichtText"},
    {"Anzug", "AnzugText"}, {"Geschwindigkeit", "GeschwindigkeitText"}, {"Datumformat", "DatumformatText"},
    {"Backup", "BackupTextVor"}, {"MaxBackup", "MaxBackupNachText"}, {"IPPort", "IPPortText"},
    {"SchriftArtBildschirm", "SchriftArtBildschirmText"}, {"SchriftGroesseBildschirm", "SchriftGroesseBildschirmText"},
    {"SchriftArtDrucker", "SchriftArtDruckerText"}, {"SchriftGroesseDrucker", "SchriftGroesseDruckerText"},
    {"SchriftArtDialoge", "SchriftArtDialogeText"}, {"SchriftGroesseDialoge", "SchriftGroesseDialogeText"},
    {"FeldHoeheDialoge", "FeldHoeheDialogeText"}, {"ControlHoeheDialoge", "ControlHoeheDialogeText"},
    {"BildergroesseVon", "BildergroesseText"}, {"BildergroesseBis", "BildergroesseMitte"},
    {"HTMLUebersicht", "HTMLUebersichtText"}, {"HTMLHistorie", "HTMLHistorieText"}, {"HTMLErsatz", "HTMLErsatzText"},
    {"HTMLFunktionen", "HTMLFunktionenText"}, {"HTMLZug", "HTMLZugText"}, {"HTMLLeben", "HTMLLebenText"},
    {"HTMLNotiz", "HTMLNotizText"}, {"HTMLVorschauHoehe", "HTMLVorschauHoeheText"},
    {"ExportTrenn", "ExportTrennText"},
};

// The fields of the currency row share one label: each is read by what it holds.
const std::pair<const char *, TextQuelle> EigeneNamen[] = {
    {"TausenderTrenn", V::ResTausenderTrenner}, {"Vorkomma", V::ResWaehrungName},
    {"KommaTrenn", V::ResDezimalTrenner}, {"Nachkomma", V::ResUntereinheitName},
};

// A swatch of the list colour in a black frame; a click chooses another.
class FarbFeld : public QWidget
{
public:
    using QWidget::QWidget;
    // Asked on every paint, so the swatch always shows the window's current colour; without it the
    // swatch is white.
    std::function<QColor()> farbe;
    // Called on a press of any mouse button.
    std::function<void()> gedrueckt;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter maler(this);
        // The fill covers the whole widget before the frame is drawn over its edge.
        maler.fillRect(rect(), farbe ? farbe() : Qt::white);
        maler.setPen(Qt::black);
        // Shrinking by one pixel keeps the right and bottom edges of the frame inside the widget.
        maler.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The press acts at once, without waiting for the button to be released.
    void mousePressEvent(QMouseEvent *) override
    {
        if (gedrueckt)
            gedrueckt();
    }
};

QStringList Zeilen(const QString &text)
{
    // Turns a CR-separated text from a TextQuelle into the rows of a combo box.
    return text.split(u'\r');
}

} // namespace

// Gives the widget a row is created in: the named group box, or the page itself when gruppe is
// nullptr.
QWidget *VoreinMenue::Eltern(const char *gruppe, int seite) const
{
    // A box that has no row built yet gives nullptr here.
    if (gruppe)
        return m_elemente.value(QString::fromLatin1(gruppe));
    return m_seiten[size_t(seite - 1)];
}

void VoreinMenue::Platziere(QWidget *element, const QRect &fensterOrt) const
{
    const QPoint ursprung = element->parentWidget()->mapTo(centralWidget(), QPoint(0, 0));
    // Subtracting the parent's origin in window coordinates gives the parent-local rectangle. For
    // example, if a box's origin maps to (20, 46), a control placed at (32, 72) lands at (12, 26)
    // inside it. The parent must already have been placed for this to hold.
    element->setGeometry(fensterOrt.translated(-ursprung));
}

// Builds pages 1 to 3 from Elemente in table order, registers each widget in m_elemente under its
// name, then links labels to fields, adds accessible names and wires up the colour swatch.
void VoreinMenue::ErstelleTabellenElemente()
{
    for (const Steuer &e : Elemente) {
        QWidget *eltern = Eltern(e.gruppe, e.seite);
        // The localized text comes first; without one the literal is used, and without either the
        // text is empty.
        const QString text = e.text ? e.text() : QString::fromUtf8(e.literal ? e.literal : "");
        QWidget *w = nullptr;
        switch (e.art) {
        case Art::Gruppe: w = new QGroupBox(text, eltern); break;
        case Art::Label: w = new QLabel(text, eltern); break;
        case Art::Check: w = new QCheckBox(text, eltern); break;
        case Art::Knopf: {
            auto *k = new QPushButton(text, eltern);
            // Keeps the folder button from becoming the default button when it has focus, so Enter
            // does not press it.
            k->setAutoDefault(false);
            w = k;
            break;
        }
        case Art::Feld: {
            auto *f = new QLineEdit(text, eltern);
            // The validator is a child of the field and lives as long as it. The field only
            // accepts text that the row's pattern allows.
            if (e.muster)
                f->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(e.muster)), f));
            // With a custom policy the field emits customContextMenuRequested instead of showing
            // Qt's standard menu.
            f->setContextMenuPolicy(Qt::CustomContextMenu);
            w = f;
            break;
        }
        case Art::PopUp: {
            auto *p = new QComboBox(eltern);
            if (e.text)
                p->addItems(Zeilen(text));
            // e.zeile is only applied when there are rows; a pop-up without a text source starts
            // empty with no selection.
            p->setCurrentIndex(p->count() > 0 ? e.zeile : -1);
            w = p;
            break;
        }
        case Art::Leinwand: w = new FarbFeld(eltern); break;
        }
        w->setObjectName(QString::fromLatin1(e.name));
        if (e.hilfe)
            w->setToolTip(e.hilfe());
        // The parent is set in the constructor above, and Platziere needs that parent to convert
        // the coordinates.
        Platziere(w, e.ort);
        // The object name is the key under which Element, Text and Eltern find the widget later.
        m_elemente.insert(w->objectName(), w);
    }
    // The first field listed for a label becomes its buddy. Any later field for the same label
    // only takes the label's text as its accessible name, because a label has only one buddy.
    for (const auto &[feld, beschriftung] : Beschriftungen) {
        QLabel *label = Text(QString::fromLatin1(beschriftung));
        QWidget *w = Element(QString::fromLatin1(feld));
        if (label->buddy())
            w->setAccessibleName(label->text());
        else
            label->setBuddy(w);
    }
    // These run after the buddies are set, so the currency fields are read by their own names
    // rather than by the shared label's text.
    for (const auto &[feld, name] : EigeneNamen)
        Element(QString::fromLatin1(feld))->setAccessibleName(name());
    Text(u"ListFarbeText"_s)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The cast relies on the ListFarbe row having the kind Leinwand, which creates a FarbFeld.
    auto *farbFeld = static_cast<FarbFeld *>(Element(u"ListFarbe"_s));
    // With no focus the swatch is skipped by Tab and can only be clicked.
    farbFeld->setFocusPolicy(Qt::NoFocus);
    farbFeld->setAccessibleName(Resourcen::ResFarbeDP());
    // The colour is read at paint time, so a change to m_listenFarbe shows once the swatch
    // repaints.
    farbFeld->farbe = [this] { return m_listenFarbe; };
    farbFeld->gedrueckt = [this] { ListFarbe_MouseDown(); };
}

void VoreinMenue::ErstelleKategorienSeite()
{
    // The category page is m_seiten[3], page 4.
    m_katContainer = new KategorienContainer(m_seiten[3]);
    m_katContainer->setObjectName(u"KatContainer"_s);
    Platziere(m_katContainer, {20, 44, 574, 406});
    // Registering it lets it be looked up by name just like the table's controls.
    m_elemente.insert(m_katContainer->objectName(), m_katContainer);
}

void VoreinMenue::ErstelleVorgabeSeite()
{
    // The default-value page is m_seiten[4], page 5.
    QWidget *seite = m_seiten[4];
    // The i-th title labels the i-th button and belongs to tab i of SetVorgabeTab.
    const TextQuelle titel[VorgabeArten] = {
        R::ResHersteller, R::ResHaendler, R::ResEpoche,  R::ResGesellschaft, R::ResTender,    R::ResAchsfolge,
        R::ResBewertung,  V::ResOrt,      R::ResLackierung, R::ResDecoder,  R::ResGleisSystem, R::ResLieferant,
        R::ResGeschw,     R::ResStromSystem, R::ResAktion, R::ResErsatzteil, V::ResFunktionen, R::ResZugbildung};
    for (int i = 0; i < VorgabeArten; ++i) {
        auto *knopf = new QToolButton(seite);
        // All the buttons share one object name, so code reaches them through m_vorgabeButton, not
        // by name.
        knopf->setObjectName(u"VorgabeButton"_s);
        knopf->setText(titel[i]());
        knopf->setCheckable(true);
        knopf->setFocusPolicy(Qt::NoFocus);
        // The buttons are stacked 22 px apart: button 0 starts at y 48 and button 17 at 48 + 22·17
        // = 422, which ends at 444, where the bottom separator begins.
        Platziere(knopf, {24, 48 + 22 * i, 118, 22});
        // i is captured by value, so each button opens its own tab.
        connect(knopf, &QToolButton::clicked, this, [this, i] { SetVorgabeTab(i); });
        m_vorgabeButton[size_t(i)] = knopf;
    }
    m_vorgabeliste = new WertListe(seite);
    m_vorgabeliste->setObjectName(u"Vorgabeliste"_s);
    // Click focus keeps the list out of the Tab chain while still letting it take focus when
    // clicked.
    m_vorgabeliste->setFocusPolicy(Qt::ClickFocus);
    m_vorgabeliste->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Platziere(m_vorgabeliste, {150, 54, 332, 384});
    m_vorgabeEinfuegen = new QPushButton(R::ResEinfuegen(), seite);
    m_vorgabeEinfuegen->setObjectName(u"VorgabeEinfuegen"_s);
    Platziere(m_vorgabeEinfuegen, {497, 375, 80, 20});
    m_vorgabeLoeschen = new QPushButton(R::ResLoeschen(), seite);
    m_vorgabeLoeschen->setObjectName(u"VorgabeLoeschen"_s);
    Platziere(m_vorgabeLoeschen, {497, 414, 80, 20});
    // Turning off auto-default keeps Enter from triggering Einfügen or Löschen.
    for (QPushButton *k : {m_vorgabeEinfuegen, m_vorgabeLoeschen})
        k->setAutoDefault(false);
    // The frame that makes the column of buttons read as tabs of the list.
    const struct {
        const char *name;
        QRect ort;
        QFrame::Shape form;
    } trenner[] = {{"Separator1", {141, 46, 3, 399}, QFrame::VLine},
                   {"Separator3", {142, 45, 446, 3}, QFrame::HLine},
                   {"Separator2", {586, 46, 3, 399}, QFrame::VLine},
                   {"Separator4", {142, 444, 446, 3}, QFrame::HLine}};
    for (const auto &t : trenner) {
        auto *linie = new QFrame(seite);
        linie->setObjectName(QString::fromLatin1(t.name));
        linie->setFrameShape(t.form);
        linie->setFrameShadow(QFrame::Sunken);
        Platziere(linie, t.ort);
    }
    // Every change of selection refreshes which default-value controls are enabled.
    connect(m_vorgabeliste, &QListWidget::itemSelectionChanged, this, &VoreinMenue::DimVorgabeWerte);
    // Editing an item marks the default values as changed.
    connect(m_vorgabeliste, &QListWidget::itemChanged, this, [this] { m_dirty.vorgabe = true; });
    // Once an edit ends, the list is re-sorted so the edited value moves to its place in order.
    connect(m_vorgabeliste, &WertListe::BearbeitungBeendet, this, [this] { m_vorgabeliste->sortItems(); });
    connect(m_vorgabeEinfuegen, &QPushButton::clicked, this, &VoreinMenue::EinfuegeVorgabe);
    connect(m_vorgabeLoeschen, &QPushButton::clicked, this, &VoreinMenue::LoescheVorgabe);
}

void VoreinMenue::ErstelleListenSeite()
{
    // The output list page is m_seiten[5], page 6.
    QWidget *seite = m_seiten[5];
    m_ausgabeListe = new QTableView(seite);
    m_ausgabeListe->setObjectName(u"AusgabeListe"_s);
    // The model is a child of the table, so it is destroyed with it.
    m_ausgabeModell = new AusgabeListenModell(m_ausgabeListe);
    // The column titles come from one tab-separated resource string.
    m_ausgabeModell->SetzeTitel(ResListenTitel().split(u'\t'));
    m_ausgabeListe->setModel(m_ausgabeModell);
    m_ausgabeListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ausgabeListe->setSelectionMode(QAbstractItemView::SingleSelection);
    // No cell can be edited in the table; the model reports changes to check marks through
    // HakenGeaendert.
    m_ausgabeListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ausgabeListe->setShowGrid(false);
    m_ausgabeListe->setFocusPolicy(Qt::ClickFocus);
    m_ausgabeListe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ausgabeListe->verticalHeader()->hide();
    m_ausgabeListe->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The widths 240 + 100 + 100 = 440 are less than the view's 525, so the stretched last column
    // fills the rest.
    m_ausgabeListe->horizontalHeader()->setStretchLastSection(true);
    Platziere(m_ausgabeListe, {16, 46, 525, 404});
    const int breiten[] = {240, 100, 100};
    for (int i = 0; i < 3; ++i)
        m_ausgabeListe->setColumnWidth(i, breiten[i]);
    // Rows are 4 px taller than a line of the table's font.
    m_ausgabeListe->verticalHeader()->setDefaultSectionSize(m_ausgabeListe->fontMetrics().height() + 4);

    // Makes one arrow button at x 562, to the right of the table, which ends at 541. Its help text
    // also serves as its accessible name, because the button shows only an icon.
    auto pfeil = [this, seite](const QString &name, QStyle::StandardPixmap bild, const QString &hilfe, int oben) {
        auto *k = new QToolButton(seite);
        k->setObjectName(name);
        k->setIcon(style()->standardIcon(bild));
        k->setToolTip(hilfe);
        k->setAccessibleName(hilfe);
        k->setFocusPolicy(Qt::NoFocus);
        Platziere(k, {562, oben, 25, 25});
        return k;
    };
    m_hoch = pfeil(u"HochButton"_s, QStyle::SP_ArrowUp, HlpHochButton(), 367);
    m_tief = pfeil(u"TiefButton"_s, QStyle::SP_ArrowDown, HlpTiefButton(), 412);
    // Any new selection updates the arrows and also counts as a change to the list page.
    connect(m_ausgabeListe->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        DimListAus();
        m_dirty.ausListe = true;
    });
    connect(m_ausgabeModell, &AusgabeListenModell::HakenGeaendert, this, [this] { m_dirty.ausListe = true; });
    // -1 moves the selected row up and 1 moves it down; Verschiebe keeps the selection on the row
    // it moved.
    connect(m_hoch, &QToolButton::clicked, this, [this] { Verschiebe(-1); });
    connect(m_tief, &QToolButton::clicked, this, [this] { Verschiebe(1); });
}

void VoreinMenue::SetzeTabReihen()
{
    // Each row is chained pair by pair, putting every name after the one before it. The chain
    // stops at the first nullptr or after 13 entries; the second row has 9 names, and the rest of
    // it is nullptr.
    for (const auto &reihe : TabReihen)
        for (size_t i = 1; i < std::size(reihe) && reihe[i]; ++i)
            setTabOrder(Element(QString::fromLatin1(reihe[i - 1])), Element(QString::fromLatin1(reihe[i])));
}
