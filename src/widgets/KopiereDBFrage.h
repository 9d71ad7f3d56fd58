// The two copy questions: whether to carry the collection over to a new
// server database (KopiereDBServer) or down from a PostgreSQL server into a
// new local file (KopiereDBLokal). OK runs the copy; the caller reads its
// outcome afterwards (a failed copy must not become the open database).
#pragma once

#include "db/DatenbankKopie.h"
#include "widgets/FrageDialog.h"

#include <optional>

class Arbeitsanzeige;

class KopiereDBFrage : public FrageDialog
{
    Q_OBJECT
public:
    // Nothing when Cancel was pressed (or the dialog was closed otherwise).
    std::optional<DatenbankKopie::Status> Ergebnis() const { return m_ergebnis; }
    // Where progress and messages go (tests); the windows by default.
    void SetzeAnzeige(Arbeitsanzeige *anzeige) { m_anzeige = anzeige; }

    // Shows the question up to a server (KopiereDBServer) or down to a local
    // file (KopiereDBLokal) modally and hands back its outcome; a quit
    // requested meanwhile ends the caller too.
    static std::optional<DatenbankKopie::Status> Frage(QWidget *parent, bool zumServer);

protected:
    KopiereDBFrage(QWidget *parent, int breite, const QString &titel, const QString &text);
    virtual DatenbankKopie::Status KopiereDB(Arbeitsanzeige &anzeige) = 0;

private:
    std::optional<DatenbankKopie::Status> m_ergebnis;
    Arbeitsanzeige *m_anzeige = nullptr;
};

class KopiereDBServer : public KopiereDBFrage
{
    Q_OBJECT
public:
    explicit KopiereDBServer(QWidget *parent = nullptr);

protected:
    DatenbankKopie::Status KopiereDB(Arbeitsanzeige &anzeige) override;
};

class KopiereDBLokal : public KopiereDBFrage
{
    Q_OBJECT
public:
    explicit KopiereDBLokal(QWidget *parent = nullptr);

protected:
    DatenbankKopie::Status KopiereDB(Arbeitsanzeige &anzeige) override;
};
