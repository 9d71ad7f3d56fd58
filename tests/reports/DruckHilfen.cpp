/*
 * Runs the pdfinfo and pdftotext tools on a written PDF and parses their output into document
 * fields, page text and positioned words. It also installs and removes the printing fixture's
 * replacements for format settings, dialogs and file opening. SetUp installs the hooks only after
 * a successful base setup, and TearDown clears them again. AntwortePdf and AntworteSpooler hand
 * WennModal a callback that fills the named controls of the next modal settings dialog and presses
 * OK or Cancel, so a test calls them before the code that opens that dialog. Liste builds rows in
 * the fixture's model and a new table view owned by the fixture.
 */
#include "DruckHilfen.h"

#include "reports/DruckCUPS.h"
#include "reports/DruckPDF.h"
#include "widgets/DialogDienst.h"
#include "widgets/LinkOeffner.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// Starts the program, waits up to 30 seconds and returns what it wrote to standard output, decoded
// as UTF-8; a program that cannot start writes nothing here, so callers get an empty string and
// see missing keys or text.
QString Lauf(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QMap<QString, QString> PdfLesen::Info(const QString &pfad)
{
    QMap<QString, QString> info;
    // pdfinfo prints one field per line as a key, a colon and a value, e.g. a "Pages:" line
    // followed by 12 becomes key "Pages" with value "12".
    const QStringList zeilen = Lauf(u"pdfinfo"_s, {pfad}).split(u'\n');
    for (const QString &zeile : zeilen) {
        // Splitting at the first colon keeps later colons in the value; a line without a colon, or
        // one starting with it, is skipped, and a repeated key keeps its last value.
        const qsizetype doppelpunkt = zeile.indexOf(u':');
        if (doppelpunkt > 0)
            info.insert(zeile.left(doppelpunkt), zeile.mid(doppelpunkt + 1).trimmed());
    }
    return info;
}

QString PdfLesen::Text(const QString &pfad, int seite)
{
    // -layout keeps the horizontal placement of the text, so a printed list row stays on one line
    // of output.
    QStringList argumente{u"-layout"_s};
    // -f and -l with the same number limit the output to that single page, e.g. seite 3 gives -f 3
    // -l 3; zero or a negative number leaves all pages in.
    if (seite > 0)
        argumente << u"-f"_s << QString::number(seite) << u"-l"_s << QString::number(seite);
    // The trailing "-" sends the text to standard output, where Lauf collects it.
    return Lauf(u"pdftotext"_s, argumente << pfad << u"-"_s);
}

QList<PdfWort> PdfLesen::Woerter(const QString &pfad)
{
    QList<PdfWort> woerter;
    // -bbox writes HTML with a page element for each page and a word element with its box
    // coordinates for each word.
    const QString html = Lauf(u"pdftotext"_s, {u"-bbox"_s, pfad, u"-"_s});
    // The static pattern is compiled once; it needs the attributes in the order xMin, yMin, xMax,
    // yMax and the word text without markup, captured as groups 1 to 5.
    static const QRegularExpression wort(
        uR"x(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)x"_s);
    // seite counts the page tags passed so far, so words are numbered from 1; a word before any
    // page tag would get 0.
    int seite = 0;
    qsizetype pos = 0;
    while (true) {
        // Whichever comes first from pos decides the step: a page tag before the next word, or
        // with no word left, advances the page counter, so each word gets the number of the last
        // page tag before it.
        const qsizetype naechsteSeite = html.indexOf(u"<page "_s, pos);
        auto treffer = wort.match(html, pos);
        if (naechsteSeite >= 0 && (!treffer.hasMatch() || naechsteSeite < treffer.capturedStart())) {
            ++seite;
            // One past the tag's start is enough for the next search to find the following page
            // tag rather than this one.
            pos = naechsteSeite + 1;
            continue;
        }
        // With no page tag and no word left the scan ends; empty tool output gives an empty list.
        if (!treffer.hasMatch())
            break;
        // The order follows PdfWort: page, text, then xMin, yMin, xMax, yMax; the text is taken as
        // it stands in the HTML, without decoding entities.
        woerter.append({seite, treffer.captured(5), treffer.captured(1).toDouble(), treffer.captured(2).toDouble(),
                        treffer.captured(3).toDouble(), treffer.captured(4).toDouble()});
        pos = treffer.capturedEnd();
    }
    return woerter;
}

void DruckTest::SetUp()
{
    OffeneSammlung::SetUp();
    // After a fatal failure or a skip in the base setup none of the hooks below are installed.
    if (HasFatalFailure() || IsSkipped())
        return;
    // Fixed separators, a period for decimals and a comma for thousands, are installed as the
    // format settings for the whole test.
    formate.trenn = u"."_s;
    formate.tausender = u","_s;
    SetzeFormatEinstellungen(&formate);
    // Dialogs go to the fixture's dialoge member, whose fields the tests set to choose answers
    // such as file names and page ranges, and read to count dialogs and messages.
    WidgetDienste::SetzeDialoge(&dialoge);
    // Instead of opening a viewer, the path is recorded in geoeffnet and success is reported, so
    // tests can check which files would have been shown.
    LinkOeffner::SetzeDateiOeffner([this](const QString &pfad) {
        geoeffnet.append(pfad);
        return true;
    });
}

void DruckTest::TearDown()
{
    // Members are destroyed in reverse order of declaration, and m_modell is declared after
    // m_liste; resetting the view here removes it while its model still exists.
    m_liste.reset();
    // Clearing the hooks leaves no global pointing at this fixture's members or at the lambda that
    // captures this.
    WidgetDienste::SetzeDialoge(nullptr);
    SetzeFormatEinstellungen(nullptr);
    LinkOeffner::SetzeDateiOeffner({});
    OffeneSammlung::TearDown();
}

void DruckTest::AntwortePdf(const PdfWahl &wahl)
{
    // The choice is captured by value because the callback runs when the dialog opens, after this
    // call has returned.
    WennModal([wahl] {
        auto *dialog = qobject_cast<DruckPDF *>(QApplication::activeModalWidget());
        // ASSERT_NE inside the lambda returns only from the lambda; the failure is recorded and
        // the test goes on.
        ASSERT_NE(dialog, nullptr);
        // Controls are found by object name, and the numbers are combo box rows, e.g. the default
        // papier 1 selects the second paper row.
        dialog->findChild<QComboBox *>(u"Papierformat"_s)->setCurrentIndex(wahl.papier);
        dialog->findChild<QComboBox *>(u"Ausrichtung"_s)->setCurrentIndex(wahl.ausrichtung);
        dialog->findChild<QComboBox *>(u"SchriftArt"_s)->setCurrentIndex(wahl.schrift);
        dialog->findChild<QComboBox *>(u"SchriftGroesse"_s)->setCurrentIndex(wahl.groesse);
        dialog->findChild<QLineEdit *>(u"BlattRand"_s)->setText(wahl.rand);
        dialog->findChild<QLineEdit *>(u"BlattLinks"_s)->setText(wahl.links);
        // Clicking OK or Abbrechen closes the modal dialog and lets the code that opened it
        // continue.
        dialog->findChild<QPushButton *>(wahl.ok ? u"OK"_s : u"Abbrechen"_s)->click();
    });
}

void DruckTest::AntworteSpooler(int papier, int aufloesung, bool ok)
{
    // [=] copies the three arguments into the callback, which runs once the DruckCUPS dialog is
    // modal.
    WennModal([=] {
        auto *dialog = qobject_cast<DruckCUPS *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox *>(u"Papierformat"_s)->setCurrentIndex(papier);
        dialog->findChild<QComboBox *>(u"DruckAufloesung"_s)->setCurrentIndex(aufloesung);
        dialog->findChild<QPushButton *>(ok ? u"OK"_s : u"Abbrechen"_s)->click();
    });
}

QTableView *DruckTest::Liste(int zeilen, const QStringList &spalten, int breite)
{
    // The model is a fixture member, so it outlives the view returned here; calling Liste again
    // replaces its columns and rows.
    m_modell.SetzeSpalten(spalten);
    std::vector<ListenZeile> reihen;
    reihen.reserve(size_t(zeilen));
    for (int r = 0; r < zeilen; ++r) {
        ListenZeile z;
        for (int c = 0; c < spalten.size(); ++c)
            z.zellen.append(u"%1.%2"_s.arg(r).arg(c));
        z.id = QString::number(r + 1);
        reihen.push_back(std::move(z));
    }
    m_modell.SetzeZeilen(std::move(reihen));
    // A new view replaces the previous one, so a pointer returned by an earlier call must not be
    // used after this call.
    m_liste = std::make_unique<QTableView>();
    m_liste->setModel(&m_modell);
    for (int c = 0; c < spalten.size(); ++c)
        m_liste->setColumnWidth(c, breite);
    return m_liste.get();
}
