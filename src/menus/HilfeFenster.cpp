/*
 * Builds the help window around one HilfeOrdner: a home button and tabs for contents, index and
 * search on the left, a text browser on the right. Every row keeps its source value in the user
 * role. Every kind of navigation, link clicks included, ends in Oeffne, which resolves the value
 * through the folder and either hands it to the desktop or shows the local page and selects its
 * contents row. The frame is read from UniHelpGlobals on construction and written back on close
 * and on losing activation.
 */
#include "HilfeFenster.h"

#include "HilfeOrdner.h"

#include "core/Resourcen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/LinkOeffner.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int SourceRolle = Qt::UserRole;

// Adds the pages depth-first: rows go straight into the tree when eltern is null, and each
// chapter's children go under its row.
void FuegeAn(QTreeWidgetItem *eltern, QTreeWidget *baum, const QList<HilfeOrdner::Seite> &seiten)
{
    for (const HilfeOrdner::Seite &s : seiten) {
        auto *zeile = eltern ? new QTreeWidgetItem(eltern, {s.name}) : new QTreeWidgetItem(baum, {s.name});
        zeile->setData(0, SourceRolle, s.source);
        FuegeAn(zeile, baum, s.kinder);
    }
}

} // namespace

HilfeFenster::HilfeFenster(const HilfeOrdner &ordner, const QString &startSeite, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ordner(ordner)
    , m_startSeite(startSeite)
    , m_browser(new QTextBrowser)
    , m_inhalt(new QTreeWidget)
    , m_index(new QListWidget)
    , m_suchFeld(new QLineEdit)
    , m_treffer(new QListWidget)
{
    // Closing deletes the window along with its child widgets.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Resourcen::ResHelpTitel());
    auto *start = new QToolButton;
    start->setText(u"\u2302"_s);
    start->setAccessibleName(u"Home"_s);
    start->setToolTip(u"Home"_s);
    auto *reiter = new QTabWidget;
    m_inhalt->setHeaderHidden(true);
    reiter->addTab(m_inhalt, u"Contents"_s);
    reiter->addTab(m_index, u"Index"_s);
    auto *suche = new QWidget;
    auto *suchLayout = new QVBoxLayout(suche);
    suchLayout->addWidget(m_suchFeld);
    suchLayout->addWidget(m_treffer);
    m_suchFeld->setAccessibleName(u"Search"_s);
    m_suchFeld->setClearButtonEnabled(true);
    reiter->addTab(suche, u"Search"_s);
    auto *links = new QWidget;
    auto *linksLayout = new QVBoxLayout(links);
    linksLayout->setContentsMargins(0, 0, 0, 0);
    linksLayout->addWidget(start, 0, Qt::AlignLeft);
    linksLayout->addWidget(reiter);
    auto *teiler = new QSplitter;
    teiler->addWidget(links);
    teiler->addWidget(m_browser);
    teiler->setStretchFactor(1, 3);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(teiler);
    // Links are ours to check: outside links only to the browser or mail program.
    m_browser->setOpenLinks(false);
    // File links are made relative to the help folder, and relative links lose their fragment, so
    // "kap2/seite.html#oben" becomes "kap2/seite.html". Anything else goes whole to Oeffne, where
    // only http, https and mailto resolve.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (url.isRelative() || url.isLocalFile()) {
            const QString pfad = url.isLocalFile() ? QDir(m_ordner.Pfad()).relativeFilePath(url.toLocalFile())
                                                   : url.toString(QUrl::RemoveFragment);
            Oeffne(pfad);
        } else {
            Oeffne(url.toString());
        }
    });
    connect(start, &QToolButton::clicked, this, [this] { Oeffne(m_startSeite); });
    // Contents rows open on activation and on a single click; index and search hits open on
    // activation only.
    connect(m_inhalt, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *zeile) { Oeffne(zeile->data(0, SourceRolle).toString()); });
    connect(m_inhalt, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *zeile) { Oeffne(zeile->data(0, SourceRolle).toString()); });
    connect(m_index, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *zeile) { Oeffne(zeile->data(SourceRolle).toString()); });
    connect(m_treffer, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *zeile) { Oeffne(zeile->data(SourceRolle).toString()); });
    connect(m_suchFeld, &QLineEdit::returnPressed, this, &HilfeFenster::Suche);
    FuelleInhalt();
    setGeometry(UniHelpGlobals::UHelpLeft, UniHelpGlobals::UHelpTop, UniHelpGlobals::UHelpWidth,
                UniHelpGlobals::UHelpHeight);
    // Opened after the contents are filled, so that the start page's row can be selected.
    Oeffne(m_startSeite);
}

void HilfeFenster::FuelleInhalt()
{
    FuegeAn(nullptr, m_inhalt, m_ordner.Inhalt());
    for (const HilfeOrdner::Thema &t : m_ordner.Index()) {
        auto *zeile = new QListWidgetItem(t.name, m_index);
        zeile->setData(SourceRolle, t.source);
    }
}

// Any other result, such as a bare anchor, a script link or a path outside the folder, leaves the
// shown page as it is.
void HilfeFenster::Oeffne(const QString &source)
{
    const HilfeOrdner::Verweis v = m_ordner.Aufloesen(source);
    if (v.ziel == HilfeOrdner::Ziel::Extern) {
        LinkOeffner::Oeffne(v.url);
    } else if (v.ziel == HilfeOrdner::Ziel::Seite) {
        m_browser->setSource(QUrl::fromLocalFile(v.datei));
        MarkiereSeite(v.datei);
    }
}

// Resolves each contents row until one names the same canonical file, so "a.html#x" and "a.html"
// select the same row. With no match, the selection stays.
void HilfeFenster::MarkiereSeite(const QString &datei)
{
    for (QTreeWidgetItemIterator it(m_inhalt); *it; ++it) {
        const auto v = m_ordner.Aufloesen((*it)->data(0, SourceRolle).toString());
        if (v.ziel == HilfeOrdner::Ziel::Seite && v.datei == datei) {
            m_inhalt->setCurrentItem(*it);
            return;
        }
    }
}

void HilfeFenster::Suche()
{
    m_treffer->clear();
    for (const HilfeOrdner::Thema &t : m_ordner.Suche(m_suchFeld->text())) {
        auto *zeile = new QListWidgetItem(t.name, m_treffer);
        zeile->setData(SourceRolle, t.source);
    }
}

// The constructor reads this rectangle, so the next help window opens where this one was.
void HilfeFenster::MerkeRahmen()
{
    const QRect r = geometry();
    UniHelpGlobals::UHelpLeft = r.left();
    UniHelpGlobals::UHelpTop = r.top();
    UniHelpGlobals::UHelpWidth = r.width();
    UniHelpGlobals::UHelpHeight = r.height();
}

void HilfeFenster::closeEvent(QCloseEvent *event)
{
    MerkeRahmen();
    QWidget::closeEvent(event);
}

void HilfeFenster::changeEvent(QEvent *event)
{
    // Saving also on losing activation keeps the rectangle current even when the window goes
    // without a close event.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        MerkeRahmen();
    QWidget::changeEvent(event);
}
