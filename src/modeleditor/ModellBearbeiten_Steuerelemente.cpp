// Making the model editor's controls from their table in seven steps, each
// from its row, the tab order of the header and the pages, the names screen
// readers find, and the placement that follows the window's height.
#include "ModellBearbeiten.h"

#include "BildFeld.h"
#include "BildSocket.h"
#include "DokuListenModell.h"
#include "FortschrittsRad.h"
#include "PfeilKnoepfe.h"
#include "RechtschreibFeld.h"
#include "ReiterFeld.h"
#include "ZellenDelegat.h"

#include "widgets/CopyListe.h"
#include "widgets/StyleContainer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

QString Text(const SteuerDaten &daten)
{
    return daten.text ? daten.text() : QString();
}

// A label shows a text that ends in a carriage return without it; inside a
// text the carriage return is a line break.
QString EtikettText(QString text)
{
    while (text.endsWith(u'\r'))
        text.chop(1);
    return text.replace(u'\r', u'\n');
}

// Limits are validators, so that a text set by the program is never cut.
void SetzeGrenze(QLineEdit *feld, int grenze, bool nurZiffern)
{
    if (grenze <= 0)
        return;
    const QString muster = nurZiffern ? u"\\d{0,%1}"_s.arg(grenze) : u".{0,%1}"_s.arg(grenze);
    feld->setValidator(new QRegularExpressionValidator(
        QRegularExpression(muster, QRegularExpression::DotMatchesEverythingOption), feld));
}

QWidget *NeuerBevel(const SteuerDaten &daten, QWidget *eltern)
{
    auto *knopf = new QToolButton(eltern);
    knopf->setText(Text(daten));
    knopf->setCheckable(daten.merkmale & Umschalten);
    knopf->setChecked(daten.merkmale & Gedrueckt);
    knopf->setFocusPolicy(daten.merkmale & NimmtFokus ? Qt::StrongFocus : Qt::NoFocus);
    if (daten.bild) {
        const QPixmap bild = daten.bild();
        knopf->setIcon(bild);
        knopf->setIconSize(bild.isNull() ? QSize(16, 16) : bild.size().boundedTo(daten.ort.size() - QSize(4, 4)));
        knopf->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        knopf->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return knopf;
}

QWidget *NeueKopierListe(const SteuerDaten &daten, QWidget *eltern)
{
    auto *liste = new CopyListe(eltern);
    liste->setFocusPolicy(Qt::ClickFocus);
    liste->setWordWrap(false);
    liste->horizontalHeader()->setSectionsMovable(false);
    liste->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // no sort column yet
    liste->Modell()->SetzeSpalten(Text(daten).split(u'\t'));
    return liste;
}

QWidget *NeueDokuListe(const SteuerDaten &daten, QWidget *eltern)
{
    auto *liste = new QTableView(eltern);
    auto *modell = new DokuListenModell(liste);
    modell->SetzeTitel(Text(daten));
    liste->setModel(modell);
    liste->setItemDelegate(new ZellenDelegat(liste));
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    liste->setFocusPolicy(Qt::ClickFocus);
    liste->setWordWrap(false);
    liste->verticalHeader()->hide();
    // Drops are taken once the list has been filled.
    liste->setAcceptDrops(false);
    liste->viewport()->setAcceptDrops(false);
    return liste;
}

QWidget *NeuerReiter(const SteuerDaten &daten, QWidget *eltern)
{
    auto *reiter = new ReiterFeld(eltern);
    for (const QString &titel : Text(daten).split(u'\r')) {
        auto *seite = new QWidget;
        seite->setObjectName(u"Seite"_s + QString::number(reiter->count() + 1));
        reiter->addTab(seite, titel);
    }
    reiter->setFocusPolicy(Qt::NoFocus);
    reiter->tabBar()->setFocusPolicy(Qt::NoFocus);
    reiter->setCurrentIndex(0);
    return reiter;
}

QWidget *NeuesFeld(const SteuerDaten &daten, QWidget *eltern)
{
    QLineEdit *feld = daten.merkmale & Rechtschreibung ? new RechtschreibFeld(eltern) : new QLineEdit(eltern);
    SetzeGrenze(feld, daten.grenze, daten.merkmale & NurZiffern);
    feld->setText(Text(daten));
    return feld;
}

QWidget *NeuerTextBereich(const SteuerDaten &daten, QWidget *eltern)
{
    auto *bereich = new QTextEdit(eltern);
    bereich->setAcceptRichText(true);
    bereich->setTabChangesFocus(true);
    bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bereich->setLineWrapMode(QTextEdit::WidgetWidth);
    if (daten.merkmale & Rechtschreibung)
        RechtschreibFeld::MarkiereIn(bereich->document());
    return bereich;
}

QWidget *NeuesWidget(const SteuerDaten &daten, QWidget *eltern)
{
    switch (daten.art) {
    case SteuerArt::Etikett: {
        // Drawn on the page's own background, which differs from the window's in most styles.
        return new QLabel(EtikettText(Text(daten)), eltern);
    }
    case SteuerArt::Popup: {
        auto *pop = new QComboBox(eltern);
        pop->setFocusPolicy(Qt::StrongFocus);
        return pop;
    }
    case SteuerArt::Feld:
        return NeuesFeld(daten, eltern);
    case SteuerArt::Bevel:
        return NeuerBevel(daten, eltern);
    case SteuerArt::Haken:
        return new QCheckBox(Text(daten), eltern);
    case SteuerArt::Knopf: {
        auto *knopf = new QPushButton(Text(daten), eltern);
        knopf->setAutoDefault(false);
        return knopf;
    }
    case SteuerArt::KopierListe:
        return NeueKopierListe(daten, eltern);
    case SteuerArt::Liste:
        return NeueDokuListe(daten, eltern);
    case SteuerArt::Rad: {
        auto *rad = new FortschrittsRad(eltern);
        rad->hide();
        return rad;
    }
    case SteuerArt::Leinwand:
        return new BildFeld(eltern);
    case SteuerArt::Reiter:
        return NeuerReiter(daten, eltern);
    case SteuerArt::Gruppe: {
        auto *gruppe = new QGroupBox(Text(daten), eltern);
        gruppe->setFocusPolicy(Qt::NoFocus);
        return gruppe;
    }
    case SteuerArt::TextBereich:
        return NeuerTextBereich(daten, eltern);
    case SteuerArt::Pfeile:
        return new PfeilKnoepfe(eltern);
    case SteuerArt::Stilleiste: {
        auto *leiste = new StyleContainer(eltern);
        leiste->setFocusPolicy(Qt::NoFocus);
        return leiste;
    }
    case SteuerArt::Uhr:
    case SteuerArt::Socket:
        break;
    }
    return nullptr;
}

// The designed widths of the first columns; the columns without one share
// the rest of the list's width (less 15 for the scroll bar) equally.
void SetzeEntwurfsBreiten(QTableView *liste, const SteuerDaten &daten)
{
    const int spalten = liste->model()->columnCount();
    const QStringList breiten =
        daten.breiten ? QString::fromLatin1(daten.breiten).split(u',') : QStringList();
    int rest = daten.ort.width() - 15;
    for (int spalte = 0; spalte < spalten && spalte < breiten.size(); ++spalte) {
        liste->setColumnWidth(spalte, breiten[spalte].toInt());
        rest -= breiten[spalte].toInt();
    }
    const int ohne = spalten - int(breiten.size());
    for (int i = 0; i < ohne; ++i)
        liste->setColumnWidth(int(breiten.size()) + i, i + 1 < ohne ? rest / ohne : rest - (ohne - 1) * (rest / ohne));
}

// Help tag, accessible name, palette, column widths, place, and the window
// as the filter of its events.
void SetzeEigenschaften(QWidget *widget, const SteuerDaten &daten, QObject *filter)
{
    const QString hilfe = daten.hilfe ? daten.hilfe() : QString();
    if (!hilfe.isEmpty()) {
        widget->setToolTip(hilfe);
        widget->setAccessibleDescription(hilfe);
    }
    // A button without visible text is named by its help tag, or by the label of the field it serves.
    if (auto *knopf = qobject_cast<QToolButton *>(widget); knopf && knopf->text().isEmpty())
        knopf->setAccessibleName(hilfe);
    if (daten.merkmale & DimmtNicht) {
        QPalette palette = widget->palette();
        for (int rolle = 0; rolle < QPalette::NColorRoles; ++rolle) {
            const auto r = QPalette::ColorRole(rolle);
            palette.setColor(QPalette::Inactive, r, palette.color(QPalette::Active, r));
        }
        widget->setPalette(palette);
    }
    if (auto *liste = qobject_cast<QTableView *>(widget))
        SetzeEntwurfsBreiten(liste, daten);
    widget->setGeometry(daten.ort);
    widget->installEventFilter(filter);
    if (auto *bereich = qobject_cast<QAbstractScrollArea *>(widget))
        bereich->viewport()->installEventFilter(filter);
}

// Tab runs through the header up to the tab panel, through the pages in
// their order, then on to the bottom row; each part by its tab numbers.
void SetzeTabFolge(const std::vector<Steuer> &steuerelemente)
{
    std::vector<const Steuer *> folge;
    auto nimm = [&](int seite, int vonTab, int bisTab) {
        std::vector<const Steuer *> teil;
        for (const Steuer &steuer : steuerelemente) {
            auto *widget = qobject_cast<QWidget *>(steuer.objekt);
            if (steuer.daten->seite == seite && steuer.daten->tab >= vonTab && steuer.daten->tab <= bisTab && widget
                && (widget->focusPolicy() & Qt::TabFocus) && !(steuer.daten->merkmale & KeinTabStopp))
                teil.push_back(&steuer);
        }
        std::stable_sort(teil.begin(), teil.end(),
                         [](const Steuer *a, const Steuer *b) { return a->daten->tab < b->daten->tab; });
        folge.insert(folge.end(), teil.begin(), teil.end());
    };
    const int panel = Steuertabelle()[19].tab;
    nimm(0, 0, panel - 1);
    for (int seite = 1; seite <= 6; ++seite)
        nimm(seite, 0, 1000);
    nimm(0, panel + 1, 1000);
    for (size_t i = 1; i < folge.size(); ++i)
        QWidget::setTabOrder(static_cast<QWidget *>(folge[i - 1]->objekt), static_cast<QWidget *>(folge[i]->objekt));
}

// Screen readers find every control by a name: a field by the label before
// it, an icon-only button by its help tag or by the label of the field it
// serves, an array member by its row's label and its index.
void SetzeZugangsNamen(const ModellBearbeiten &fenster)
{
    auto etikett = [&fenster](const QString &name) -> QString {
        if (auto *l = fenster.Register().Hole<QLabel>(QString(name + u"Text"_s)))
            return l->text().remove(u':').trimmed();
        if (name.startsWith(u"Hoechst"_s))
            if (auto *box = fenster.Register().Hole<QGroupBox>(u"HoechstBox"))
                return box->title().remove(u':').trimmed();
        return {};
    };
    for (const Steuer &steuer : fenster.Register().Steuerelemente()) {
        auto *widget = qobject_cast<QWidget *>(steuer.objekt);
        const QString name = QString::fromLatin1(steuer.daten->name);
        if (auto *l = qobject_cast<QLabel *>(widget); l && name.endsWith(u"Text"_s))
            if (auto *feld = fenster.Register().Hole<QWidget>(name.chopped(4)))
                l->setBuddy(feld);
        if (!widget || !widget->accessibleName().isEmpty())
            continue;
        const auto *knopf = qobject_cast<QAbstractButton *>(widget);
        if (qobject_cast<QLabel *>(widget) || (knopf && !knopf->text().isEmpty()))
            continue;
        QString zugang;
        if (steuer.daten->index >= 0)
            zugang = etikett(name) + u' ' + QString::number(steuer.daten->index);
        else if (knopf || qobject_cast<PfeilKnoepfe *>(widget))
            for (const char16_t *endung : {u"Kalender", u"Arrows"})
                if (name.endsWith(QStringView(endung)))
                    zugang = etikett(name.chopped(QStringView(endung).size()));
        if (!zugang.trimmed().isEmpty())
            widget->setAccessibleName(zugang.trimmed());
    }
}

// Where a page's controls start, in window coordinates.
QPoint SeitenUrsprung(const QTabWidget *auswahl)
{
    return auswahl->geometry().topLeft() + static_cast<const ReiterFeld *>(auswahl)->SeitenBereich().topLeft();
}

// One control from its row: a timer or socket of the window, else a widget
// on its page or on the window's content area.
QObject *ErstelleSteuer(const SteuerDaten &daten, QMainWindow *fenster, QTabWidget *auswahl, QObject *filter)
{
    QObject *objekt = nullptr;
    if (daten.art == SteuerArt::Uhr) {
        auto *uhr = new QTimer(fenster);
        uhr->setInterval(200);
        objekt = uhr;
    } else if (daten.art == SteuerArt::Socket) {
        objekt = new BildSocket(fenster);
    } else {
        const bool aufSeite = daten.seite >= 1 && auswahl && daten.seite <= auswahl->count();
        QWidget *widget = NeuesWidget(daten, aufSeite ? auswahl->widget(daten.seite - 1) : fenster->centralWidget());
        SetzeEigenschaften(widget, daten, filter);
        objekt = widget;
    }
    const QString name = QString::fromLatin1(daten.name);
    objekt->setObjectName(daten.index >= 0 ? name + u'(' + QString::number(daten.index) + u')' : name);
    if (daten.index >= 0)
        objekt->setProperty("index", daten.index);
    return objekt;
}

// The seven creation steps cut the table at these rows.
constexpr std::array<size_t, 8> Schritte{0, 30, 60, 90, 120, 150, 180, 192};

} // namespace

// The controls in the seven creation steps, then their tab order, their
// names for screen readers and their places.
void ModellBearbeiten::CreateControls()
{
    const auto tabelle = Steuertabelle();
    for (size_t schritt = 0; schritt + 1 < Schritte.size(); ++schritt) {
        for (size_t i = Schritte[schritt]; i < Schritte[schritt + 1] && i < tabelle.size(); ++i) {
            const SteuerDaten &daten = tabelle[i];
            m_register->Registriere(daten, [this, &daten] {
                QObject *objekt = ErstelleSteuer(daten, this, m_auswahl, m_register.get());
                const QLatin1StringView name(daten.name);
                if (name == "Auswahl"_L1)
                    m_auswahl = static_cast<QTabWidget *>(objekt);
                else if (name == "OK"_L1)
                    m_ok = static_cast<QPushButton *>(objekt);
                else if (name == "Abbrechen"_L1)
                    m_abbrechen = static_cast<QPushButton *>(objekt);
                return objekt;
            });
        }
    }
    SetzeTabFolge(m_register->Steuerelemente());
    SetzeZugangsNamen(*this);
    Platziere();
}

void ModellBearbeiten::Platziere()
{
    if (!m_auswahl)
        return;
    const int dh = std::clamp(centralWidget()->height(), MinHoehe, MaxHoehe) - DesignGroesse.height();
    for (const Steuer &steuer : m_register->Steuerelemente()) {
        const SteuerDaten &daten = *steuer.daten;
        auto *widget = qobject_cast<QWidget *>(steuer.objekt);
        if (!widget || !HatOrt(daten))
            continue;
        QRect ort = daten.ort;
        const quint8 kanten = Kanten(daten);
        if ((kanten & Oben) && (kanten & Unten))
            ort.setHeight(ort.height() + dh);
        else if (kanten & Unten)
            ort.translate(0, dh);
        if (daten.seite >= 1)
            ort.translate(-SeitenUrsprung(m_auswahl));
        // A label a few pixels too narrow for its text in this font may use the gap after it.
        if (auto *etikett = qobject_cast<QLabel *>(widget))
            ort.setWidth(std::max(ort.width(), etikett->sizeHint().width()));
        widget->setGeometry(ort);
    }
}
