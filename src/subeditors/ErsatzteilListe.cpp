#include "ErsatzteilListe.h"

#include "EditorFelder.h"

#include "core/Debug.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/DBInterface.h"
#include "db/Nachschlagen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Schluessel = u"ErsatzteilListe"_s;

} // namespace

QString ErsatzteilListe::ResFensterTitel()
{
    return Lokalisiert("ErsatzteilListe.ResFensterTitel", u"Used spare parts"_s);
}

ErsatzteilListe::ErsatzteilListe(QWidget *parent)
    : QDialog(parent), m_liste(new QTableView(this)), m_modell(new ListenModell(this))
{
    setObjectName(u"ErsatzteilListe"_s);
    setWindowTitle(ResFensterTitel());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setMinimumSize(400, 195);
    resize(740, 340);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));
    m_modell->SetzeSpalten(Resourcen::ResErsatzteileListe().split(u'\t'),
                           {SpaltenArt::Text, SpaltenArt::Text, SpaltenArt::Zahl, SpaltenArt::Text,
                            SpaltenArt::Betrag, SpaltenArt::Text});
    m_liste->setObjectName(u"Hauptliste"_s);
    m_liste->setModel(m_modell);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setSortingEnabled(true);
    m_liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_liste->verticalHeader()->hide();
    m_liste->setFocusPolicy(Qt::ClickFocus);
    m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    m_abbrechen->setObjectName(u"Abbrechen"_s);
    m_abbrechen->setAutoDefault(false);
    m_ok = new QPushButton(Resourcen::ResEinfuegen(), this);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setDefault(true);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(m_abbrechen);
    knoepfe->addWidget(m_ok);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(20, 20, 20, 15);
    spalte->addWidget(m_liste);
    spalte->addLayout(knoepfe);

    connect(m_ok, &QPushButton::clicked, this, &ErsatzteilListe::SetzeWerte);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ErsatzteilListe::DimOK);
    connect(m_liste, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_liste->selectionModel()->hasSelection())
            SetzeWerte();
    });
    m_warteCursorTimer.setInterval(200);
    connect(&m_warteCursorTimer, &QTimer::timeout, this,
            [this] { m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorNext()); });

    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
    FensterRoutinen::LadeFensterInfo(this, Schluessel);
    FensterRoutinen::SetzeSpaltenWerte(Schluessel, 1, m_liste);
    ErstelleListe();
}

std::vector<ListenZeile> ErsatzteilListe::Zeilen(RecordSet &teile)
{
    std::vector<ListenZeile> zeilen;
    QStringList letzte;
    auto gleich = [](const QStringList &a, const QStringList &b) {
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    const int art = teile.fieldIndex(u"Art"_s), hersteller = teile.fieldIndex(u"Hersteller"_s),
              nummer = teile.fieldIndex(u"ArtikelNummer"_s), anzahl = teile.fieldIndex(u"Anzahl"_s),
              preis = teile.fieldIndex(u"Preis"_s), text = teile.fieldIndex(u"Textfeld"_s),
              stil = teile.fieldIndex(u"TextStyled"_s);
    // A record whose six stored values equal those of the one before shows
    // the same texts: it is skipped before any text is formed.
    const int spalten[] = {art, hersteller, nummer, anzahl, preis, text};
    QVariant vorher[6];
    for (teile.moveFirst(); !teile.eof(); teile.moveNext()) {
        bool gleicheWerte = !zeilen.empty();
        for (int i = 0; i < 6; ++i) {
            QVariant wert = teile.value(spalten[i]);
            if (gleicheWerte && wert != vorher[i])
                gleicheWerte = false;
            vorher[i] = std::move(wert);
        }
        if (gleicheWerte)
            continue;
        QStringList zellen{Hilfsroutinen::ID2Vorgabe(teile.value(art).toString()),
                           Hilfsroutinen::ID2Vorgabe(teile.value(hersteller).toString()),
                           teile.value(nummer).toString(),
                           StringUtils::Double2Text(teile.value(anzahl).toDouble(), false),
                           StringUtils::Betrag2Text(teile.value(preis).toLongLong(), false, true),
                           teile.value(text).toString()};
        if (!zeilen.empty() && gleich(zellen, letzte))
            continue;
        letzte = zellen;
        zeilen.push_back({std::move(zellen), teile.value(stil).toString()});
    }
    return zeilen;
}

void ErsatzteilListe::ErstelleListe()
{
    Debug::SchreibeDebug(u"ErsatzteilListe"_s);
    m_liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorSet(m_warteCursorTimer));
    std::vector<ListenZeile> zeilen;
    if (auto teile = DBInterface::DBSelErsatzteileOrderAHAAPT()) {
        SetzeListenSchrift(m_liste);
        zeilen = Zeilen(*teile);
    }
    m_modell->SetzeZeilen(std::move(zeilen));
    Debug::SchreibeDebug(u"ErsatzteilListe Ende"_s);
    DialogHilfsroutinen::WarteCursorReset(m_warteCursorTimer);
    m_liste->viewport()->unsetCursor();
    DimOK();
    unsetCursor();
}

void ErsatzteilListe::DimOK()
{
    m_ok->setEnabled(m_liste->selectionModel()->selectedRows().size() == 1);
}

void ErsatzteilListe::SetzeWerte()
{
    const QModelIndexList zeilen = m_liste->selectionModel()->selectedRows();
    if (zeilen.size() != 1)
        return;
    const ListenZeile &zeile = m_modell->Zeile(zeilen.first().row());
    m_werte = zeile.zellen;
    m_werte.append(zeile.id);
    m_okGedrueckt = true;
    accept();
}

bool ErsatzteilListe::GetWerte(QString &art, QString &hersteller, QString &artikelNummer, QString &anzahl,
                               QString &preis, QString &textfeld, QString &textStyled) const
{
    QString *ziele[] = {&art, &hersteller, &artikelNummer, &anzahl, &preis, &textfeld, &textStyled};
    for (int i = 0; i < 7; ++i)
        *ziele[i] = m_werte.value(i);
    return m_okGedrueckt;
}

void ErsatzteilListe::done(int result)
{
    if (result != Accepted) {
        m_werte.clear();
        m_okGedrueckt = false;
    }
    FensterRoutinen::SpeichereFensterInfo(this, Schluessel);
    FensterRoutinen::SpeichereSpaltenWerte(Schluessel, 1, m_liste);
    QDialog::done(result);
}
