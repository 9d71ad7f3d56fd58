#include "FensterAnzeige.h"

#include "core/FileTypes.h"
#include "core/GlobaleDaten.h"
#include "widgets/DialogDienst.h"
#include "widgets/Fortschritt.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

void FensterAnzeige::Start(const QString &hinweis, int maximum)
{
    Fortschritt::Fenster()->SetzeStart(hinweis, maximum);
    m_offen = true;
}

void FensterAnzeige::Weiter()
{
    if (m_offen)
        Fortschritt::Fenster()->Weiter();
}

void FensterAnzeige::Ende()
{
    if (m_offen)
        Fortschritt::Fenster()->close();
    m_offen = false;
}

void FensterAnzeige::Meldung(const QString &text)
{
    WidgetDienste::Dialoge()->Meldung(m_parent, QMessageBox::Warning, GlobaleDaten::ProgName(), text,
                                      QMessageBox::Ok);
}

QString FensterAnzeige::WaehleDatenbankDatei()
{
    return WidgetDienste::Dialoge()->DateiOeffnen(m_parent, QString(), QDir::homePath(),
                                                  FileTypes::NameFilters(u"Datenbank"_s).join(u";;"_s));
}

QString FensterAnzeige::WaehleOrdner(const QString &titel, const QString &prompt)
{
    return WidgetDienste::Dialoge()->OrdnerWaehlen(m_parent, titel + u" - "_s + prompt, QDir::homePath());
}
