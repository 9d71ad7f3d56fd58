/*
 * Builds the fixed-size category window: a KategorienContainer with Cancel and OK below it. OK
 * first stores the five level names, then accepts. The window deletes itself on close, and the
 * guarded pointer then turns null, so Instanz builds a new window the next time. Every way out,
 * OK, Cancel or closing the window, passes through done. done saves the window geometry, empties
 * the category text cache and runs the refresh that SetzeGesamtAktualisieren stored.
 */
#include "KategorienBearbeiten.h"

#include "KategorienContainer.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"

#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString Fensterschluessel = u"KategorienBearbeiten"_s;
// A QPointer turns null when the dialog is deleted, which WA_DeleteOnClose causes after each
// close.
QPointer<KategorienBearbeiten> g_instanz;

std::function<void()> &GesamtAktualisieren()
{
    // A function-local static: it stays empty until SetzeGesamtAktualisieren is called, and done
    // checks it before calling.
    static std::function<void()> refresh;
    return refresh;
}

} // namespace

KategorienBearbeiten *KategorienBearbeiten::Instanz()
{
    if (!g_instanz)
        g_instanz = new KategorienBearbeiten;
    return g_instanz;
}

void KategorienBearbeiten::SetzeGesamtAktualisieren(std::function<void()> refresh)
{
    GesamtAktualisieren() = std::move(refresh);
}

QString KategorienBearbeiten::ResFensterTitel()
{
    return Lokalisiert("KategorienBearbeiten.ResFensterTitel", u"Edit Categories"_s);
}

KategorienBearbeiten::KategorienBearbeiten(QWidget *parent)
    : QDialog(parent)
    , m_katContainer(new KategorienContainer(this))
    , m_abbrechen(new QPushButton(Resourcen::ResAbbrechen(), this))
    , m_ok(new QPushButton(u"OK"_s, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ResFensterTitel());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(613, 490);
    m_katContainer->move(19, 19);
    m_katContainer->setFocusPolicy(Qt::NoFocus);
    m_abbrechen->setGeometry(401, 450, 90, 20);
    m_abbrechen->setAutoDefault(false);
    m_ok->setGeometry(531, 450, 62, 20);
    m_ok->setDefault(true);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // accept leads into done, so the names are stored before the cache is emptied and the refresh
    // runs.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_katContainer->SpeichereNamen();
        accept();
    });
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
    FensterRoutinen::LadeDialogInfo(this, Fensterschluessel);
}

void KategorienBearbeiten::done(int result)
{
    FensterRoutinen::SpeichereFensterInfo(this, Fensterschluessel);
    // Changed and deleted entries must be read again wherever their texts show.
    GlobaleDaten::KategorienPuffer.clear();
    // An empty std::function is false here, so without a stored refresh nothing is called.
    if (const auto &refresh = GesamtAktualisieren())
        refresh();
    // Called last: the base class hides the window, and that leads to its deletion.
    QDialog::done(result);
}
