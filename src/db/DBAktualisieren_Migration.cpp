// The migration driver: every step due for the stored schema, each in one
// transaction that also stamps the schema the step has reached.
#include "DBAktualisierenSchritte.h"

#include "core/Debug.h"
#include "sql/Connection.h"
#include "db/DBAktualisieren.h"
#include "db/MigrationsLauf.h"

namespace DBAktualisieren {

// Each step is a pair: AktualisiereDBnn changes tables, columns and indexes, and InitialisiereDBnn
// converts the data. If either returns false, FuehreSchritteAus rolls the step back and stops.
bool AktualisiereDB02(MigrationsLauf &);
bool InitialisiereDB02(MigrationsLauf &);
bool AktualisiereDB03(MigrationsLauf &);
bool InitialisiereDB03(MigrationsLauf &);
bool AktualisiereDB04(MigrationsLauf &);
bool InitialisiereDB04(MigrationsLauf &);
bool AktualisiereDB05(MigrationsLauf &);
bool InitialisiereDB05(MigrationsLauf &);
bool AktualisiereDB06(MigrationsLauf &);
bool InitialisiereDB06(MigrationsLauf &);
bool AktualisiereDB07(MigrationsLauf &);
bool InitialisiereDB07(MigrationsLauf &);
bool AktualisiereDB08(MigrationsLauf &);
bool InitialisiereDB08(MigrationsLauf &);
bool AktualisiereDB09(MigrationsLauf &);
bool InitialisiereDB09(MigrationsLauf &);
bool AktualisiereDB10(MigrationsLauf &);
bool InitialisiereDB10(MigrationsLauf &);
bool AktualisiereDB11(MigrationsLauf &);
bool InitialisiereDB11(MigrationsLauf &);
bool AktualisiereDB12(MigrationsLauf &);
bool InitialisiereDB12(MigrationsLauf &);
bool AktualisiereDB13(MigrationsLauf &);
bool InitialisiereDB13(MigrationsLauf &);

namespace {

// The steps must stay in ascending order. Step n runs when the schema is at most n + 1 and leaves
// n + 2. So a database at schema 9 skips steps 2 to 7 and starts with step 8, which brings it to
// 10; step 9 then brings it to 11, and so on up to step 13, which leaves 15.
constexpr Schritt AlleSchritte[] = {
    {2, AktualisiereDB02, InitialisiereDB02},  {3, AktualisiereDB03, InitialisiereDB03},
    {4, AktualisiereDB04, InitialisiereDB04},  {5, AktualisiereDB05, InitialisiereDB05},
    {6, AktualisiereDB06, InitialisiereDB06},  {7, AktualisiereDB07, InitialisiereDB07},
    {8, AktualisiereDB08, InitialisiereDB08},  {9, AktualisiereDB09, InitialisiereDB09},
    {10, AktualisiereDB10, InitialisiereDB10}, {11, AktualisiereDB11, InitialisiereDB11},
    {12, AktualisiereDB12, InitialisiereDB12}, {13, AktualisiereDB13, InitialisiereDB13},
};

} // namespace

std::span<const Schritt> Schritte()
{
    return AlleSchritte;
}

Migrationsergebnis FuehreSchritteAus(Connection &db, int kind, int vonSchema)
{
    Migrationsergebnis ergebnis;
    ergebnis.schema = vonSchema;
    // Whatever the connection holds open belongs to no step.
    db.commit();
    // One run object is handed to every step in turn.
    MigrationsLauf lauf(db, kind);
    for (const Schritt &schritt : AlleSchritte) {
        if (ergebnis.schema > schritt.nummer + 1)
            continue;
        const int erreicht = schritt.nummer + 2;
        // The layout change, the data conversion and the schema stamp share one transaction, so a
        // single commit makes them visible together. If one part fails, the parts after it are
        // skipped.
        const bool ok = schritt.schema(lauf) && schritt.daten(lauf) && SchreibeDBSchema(db, erreicht);
        // On failure, ergebnis.schema still holds the schema of the last committed step, which the
        // caller reports. The error text is read before the rollback.
        if (!ok || !db.commit()) {
            ergebnis.ok = false;
            ergebnis.fehlerSchritt = schritt.nummer;
            ergebnis.fehlerMeldung = db.errorMessage();
            db.rollback();
            Debug::SchreibeDebug(QStringLiteral("Migration step %1 failed, rolled back; the database stays at schema %2: %3")
                                     .arg(schritt.nummer)
                                     .arg(ergebnis.schema)
                                     .arg(ergebnis.fehlerMeldung));
            return ergebnis;
        }
        // The next step's due check sees the schema just reached.
        ergebnis.schema = erreicht;
    }
    return ergebnis;
}

} // namespace DBAktualisieren
