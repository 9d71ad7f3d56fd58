/*
 * Writes export files on one background thread. Schreibe and SchreibeJpeg queue a job under the
 * mutex and wait while the queued bytes reach the limit. Lauf takes jobs one at a time, writes
 * them outside the lock and lowers the count. The first failure is kept, later jobs are dropped
 * and new ones refused. The destructor waits like Warte, then tells the thread to end and joins
 * it.
 */
#include "OrdnerSchreiber.h"

#include "db/BildSpeicher.h"

namespace {

// What may wait in the queue before the export waits for the thread.
constexpr qsizetype Grenze = 64 * 1024 * 1024;

qsizetype Umfang(const QByteArray &bytes, const QImage &bild)
{
    // An image counts with its pixel buffer, since it is encoded only on the thread.
    return bytes.size() + bild.sizeInBytes();
}

} // namespace

OrdnerSchreiber::OrdnerSchreiber()
    : m_faden([this] { Lauf(); })
{
}

OrdnerSchreiber::~OrdnerSchreiber()
{
    Warte();
    {
        std::lock_guard sperre(m_sperre);
        m_ende = true;
    }
    m_signal.notify_all();
    m_faden.join();
}

bool OrdnerSchreiber::Schreibe(const QString &pfad, QByteArray bytes)
{
    return Reihe({pfad, std::move(bytes), QImage()});
}

bool OrdnerSchreiber::SchreibeJpeg(const QString &pfad, const QImage &bild)
{
    return Reihe({pfad, QByteArray(), bild});
}

bool OrdnerSchreiber::Reihe(Auftrag auftrag)
{
    std::unique_lock sperre(m_sperre);
    // Waits only while the queue is at the limit, so one large job can take it past. Example: 60
    // MiB queued plus a 10 MiB job gives 70 MiB.
    m_signal.wait(sperre, [this] { return m_umfang < Grenze || m_gescheitert; });
    if (m_gescheitert)
        return false;
    m_umfang += Umfang(auftrag.bytes, auftrag.bild);
    m_reihe.push_back(std::move(auftrag));
    m_signal.notify_all();
    return true;
}

bool OrdnerSchreiber::Warte(QString *fehler)
{
    std::unique_lock sperre(m_sperre);
    m_signal.wait(sperre, [this] { return (m_reihe.empty() && !m_beschaeftigt) || m_gescheitert; });
    if (fehler && m_gescheitert)
        *fehler = ExportDatei::SchreibFehler(m_fehlerPfad, m_fehlerGrund);
    return !m_gescheitert;
}

void OrdnerSchreiber::Lauf()
{
    std::unique_lock sperre(m_sperre);
    for (;;) {
        m_signal.wait(sperre, [this] { return !m_reihe.empty() || m_ende; });
        // Ends only with the queue empty, so jobs queued before m_ende are still done.
        if (m_reihe.empty())
            return;
        Auftrag auftrag = std::move(m_reihe.front());
        m_reihe.pop_front();
        // Keeps Warte waiting while this job runs, even though the queue is already empty.
        m_beschaeftigt = true;
        sperre.unlock();
        // After a failure the rest is dropped, not written (m_gescheitert
        // only ever turns true, and only on this thread).
        QString pfad, grund;
        const bool ok = m_gescheitert || Fuehre(auftrag, &pfad, &grund);
        const qsizetype umfang = Umfang(auftrag.bytes, auftrag.bild);
        // Frees the job's memory before taking the lock again; its size was read first.
        auftrag = {};
        sperre.lock();
        m_beschaeftigt = false;
        m_umfang -= umfang;
        if (!ok) {
            m_gescheitert = true;
            m_fehlerPfad = pfad;
            m_fehlerGrund = grund;
        }
        m_signal.notify_all();
    }
}

bool OrdnerSchreiber::Fuehre(const Auftrag &auftrag, QString *pfad, QString *grund)
{
    *pfad = auftrag.pfad;
    const QByteArray bytes = auftrag.bild.isNull() ? auftrag.bytes : Hilfsroutinen::KodiereBild(auftrag.bild, "JPEG");
    if (bytes.isEmpty() && !auftrag.bild.isNull())
        return false; // not encoded: no reason of the system's to tell
    TextAusgabe datei(auftrag.pfad, Sichern::MitOrdner);
    datei.SchreibeBytes(bytes);
    // Success is judged when the file closes, and its error text becomes the reason.
    if (datei.Schliesse())
        return true;
    *grund = datei.Fehler();
    return false;
}
