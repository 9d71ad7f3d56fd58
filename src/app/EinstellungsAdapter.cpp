/*
 * Settings of the shared widgets. Weiter routes each call either to the Voreinstellungen of the
 * open collection or to an in-memory SpeicherEinstellungen. The choice is made anew on every call,
 * so values written to memory before a collection opens are no longer read once it is open.
 * NurImSpeicher switches every later call to memory.
 */
#include "EinstellungsAdapter.h"

#include "db/Voreinstellungen.h"

// Both branches must yield the same type so that auto can deduce one return type. Generic lambdas
// let a single lambda fit both stores.
template<typename Aufruf>
auto EinstellungsAdapter::Weiter(Aufruf &&aufruf)
{
    Voreinstellungen *store = GlobaleDaten::VorEin.get();
    // While NurImSpeicher is on, memory is used even when a store exists.
    if (store && !m_nurImSpeicher)
        return aufruf(*store);
    return aufruf(m_ohneSammlung);
}

bool EinstellungsAdapter::GetFensterInfo(const QString &key, int &left, int &top, int &width, int &height)
{
    return Weiter([&](auto &s) { return s.GetFensterInfo(key, left, top, width, height); });
}

void EinstellungsAdapter::SetFensterInfo(const QString &key, int left, int top, int width, int height)
{
    Weiter([&](auto &s) { s.SetFensterInfo(key, left, top, width, height); });
}

void EinstellungsAdapter::SetOffen(const QString &key)
{
    Weiter([&](auto &s) { s.SetOffen(key); });
}

void EinstellungsAdapter::ResetOffen(const QString &key)
{
    Weiter([&](auto &s) { s.ResetOffen(key); });
}

bool EinstellungsAdapter::IstOffen(const QString &key)
{
    return Weiter([&](auto &s) { return s.IstOffen(key); });
}

bool EinstellungsAdapter::GetFensterWert(const QString &key, int index, QString &text)
{
    return Weiter([&](auto &s) { return s.GetFensterWert(key, index, text); });
}

void EinstellungsAdapter::SetFensterWert(const QString &key, int index, const QString &text)
{
    Weiter([&](auto &s) { s.SetFensterWert(key, index, text); });
}

// The out parameters are filled by whichever store Weiter picks.
void EinstellungsAdapter::GetHilfePositionen(int &width, int &height, int &top, int &left)
{
    Weiter([&](auto &s) { s.GetHilfePositionen(width, height, top, left); });
}

void EinstellungsAdapter::SetHilfePositionen(int width, int height, int top, int left)
{
    Weiter([&](auto &s) { s.SetHilfePositionen(width, height, top, left); });
}

bool EinstellungsAdapter::GetListHintergrund()
{
    // These reads need no arguments, so the lambdas capture nothing.
    return Weiter([](auto &s) { return s.GetListHintergrund(); });
}

QColor EinstellungsAdapter::GetListFarbe()
{
    return Weiter([](auto &s) { return s.GetListFarbe(); });
}

QString EinstellungsAdapter::GetExportTrennZeichen()
{
    return Weiter([](auto &s) { return s.GetExportTrennZeichen(); });
}
