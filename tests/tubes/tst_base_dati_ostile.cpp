// The tube database as the main window meets it at start-up when it is not
// what the program wrote: a view where the tube table should be, odd numbers,
// a lock held by another program, damaged pages, and picture names that are
// paths. Each case asserts what the user sees: the messages, the list, the
// pictures.

#include "support/cartella_prova.h"
#include "support/risorse.h"

#include "archive/cartelle.h"
#include "chart/grafico.h"
#include "platform/piattaforma_scriptata.h"
#include "reports/dati_report.h"
#include "reports/pagina_html.h"
#include "shell/korvel.h"
#include "tubes/base_dati_valvole.h"
#include "tubes/caricatore_valvola.h"
#include "tubes/lista_valvole.h"

#include <QLineEdit>
#include <QtTest>

#include <sqlite3.h>

namespace {

const QString domanda_archivio = QStringLiteral("? Base dati assente, vuoi caricarla?");

QStringList dialoghi(const PiattaformaScriptata& p)
{
    QStringList testi;
    for (const auto& r : p.richieste())
        testi << (r.tipo == PiattaformaScriptata::Tipo::Domanda ? "? " + r.testo : r.testo);
    return testi;
}

// The number of a column of the tube table (ID = 0).
int colonna(const char* nome)
{
    return int(schema_valvole::colonne().indexOf(QString::fromLatin1(nome)));
}

} // namespace

class TestBaseDatiOstile : public QObject {
    Q_OBJECT

    struct Avvio {
        PiattaformaScriptata p;
        std::unique_ptr<KORVEL> w;
        QStringList tubi;
    };

    // Opens the main window on the program folder as a user would.
    static std::unique_ptr<Avvio> avvia(const CartellaProva& c)
    {
        auto a = std::make_unique<Avvio>();
        a->w = std::make_unique<KORVEL>(a->p, c.programma());
        a->w->KORVEL_Form_Load();
        for (int r = 1; r <= a->w->lista().righe_valvole(); ++r)
            a->tubi << a->w->lista().cella_lista(r, 2);
        return a;
    }

private slots:
    // A tube table that is a view over an endless query: refused at once,
    // and the program offers the data archive as for a missing table.
    void tabella_vista_infinita()
    {
        CartellaProva c;
        QVERIFY(c.esegui("create view TabellaValvole as with recursive n(x) as "
                         "(select 1 union all select x + 1 from n) select x as ID from n"));
        const Risorse r;
        auto a = avvia(c);
        QVERIFY2(r.secondi() < limite_secondi, qPrintable(QString::number(r.secondi())));
        QCOMPARE(a->tubi, QStringList{});
        QCOMPARE(dialoghi(a->p), QStringList{domanda_archivio});
    }

    // Any statement that runs past the limit is stopped, whatever started it.
    void query_senza_fine_interrotta()
    {
        CartellaProva c;
        QVERIFY(c.crea_tabella());
        BaseDatiValvole db;
        QVERIFY(db.open(c.basedati()));
        const Risorse r;
        const bool ok = db.query("with recursive n(x) as (select 1 union all select x + 1 from n) "
                                 "select count(*) from n") &&
                        db.next();
        QVERIFY(!ok);
        QCOMPARE(db.guasto(), BaseDatiValvole::Guasto::interrotta);
        QVERIFY2(r.secondi() < limite_secondi, qPrintable(QString::number(r.secondi())));
    }

    // Null or absurd numbers read as an empty cell or 0, and the rows after
    // them still load.
    void numeri_assurdi()
    {
        CartellaProva c;
        QVERIFY(c.crea_tabella());
        QVERIFY(c.inserisci(CartellaProva::valvola("12AX7", "ECC83")));
        QVERIFY(c.inserisci(CartellaProva::valvola("NULLA", "")));
        QVERIFY(c.inserisci(CartellaProva::valvola("ENORME", "")));
        QVERIFY(c.inserisci(CartellaProva::valvola("EL34", "")));
        QVERIFY(c.esegui("update TabellaValvole set PMAX = null, IMAX_X = null where SiglaUSA = 'NULLA'"));
        QVERIFY(c.esegui("update TabellaValvole set PMAX = '99999999999999999999', VMAX_X = 1e300, "
                         "ORG_Y = 'molto' where SiglaUSA = 'ENORME'"));
        auto a = avvia(c);
        QCOMPARE(a->tubi, QStringList({"12AX7", "NULLA", "ENORME", "EL34"}));
        QCOMPARE(dialoghi(a->p), QStringList{});
        const ListaValvole& l = a->w->lista();
        const int pmax = colonna("PMAX");
        QCOMPARE(l.cella_lista(1, pmax), QStringLiteral("40000"));
        QCOMPARE(l.cella_lista(2, pmax), QString());
        QCOMPARE(l.cella_lista(2, colonna("IMAX_X")), QString());
        QCOMPARE(l.cella_lista(3, pmax), QStringLiteral("0"));
        QCOMPARE(l.cella_lista(3, colonna("VMAX_X")), QStringLiteral("0"));
        QCOMPARE(l.cella_lista(3, colonna("ORG_Y")), QStringLiteral("0"));
        QCOMPARE(l.cella_lista(4, pmax), QStringLiteral("40000"));
        // The odd tube still loads.
        a->w->caricatore().griglia_DB_DblClick(3);
        QCOMPARE(a->w->campo(Campo::potenza_anodica)->text(), QStringLiteral("0"));
    }

    // Another program holds the database locked: the user is told so, and
    // is not offered to overwrite it with the archive.
    void base_dati_in_uso()
    {
        CartellaProva c;
        QVERIFY(c.crea_tabella());
        QVERIFY(c.inserisci(CartellaProva::valvola("12AX7", "ECC83")));
        sqlite3* altro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(c.basedati()).constData(), &altro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(altro, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        auto a = avvia(c);
        QCOMPARE(a->tubi, QStringList{});
        QCOMPARE(dialoghi(a->p), QStringList{"Base dati in uso da un altro programma"});
        QCOMPARE(a->w->lista().esito(), ListaValvole::Esito::in_uso);

        // Once the other program lets go, reloading from the menu works.
        sqlite3_exec(altro, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(altro);
        a->p.azzera();
        a->w->load_basedati->trigger();
        QCOMPARE(a->w->lista().righe_valvole(), 1);
        QCOMPARE(dialoghi(a->p), QStringList{});
    }

    // A page of the table is overwritten: the rows before it are listed,
    // then the user reads that the database is damaged.
    void base_dati_danneggiata()
    {
        CartellaProva c;
        QVERIFY(c.crea_tabella());
        QVERIFY(c.con_basedati([](QSqlDatabase& db) {
            QSqlQuery q(db);
            bool ok = db.transaction();
            for (int i = 0; i < 400 && ok; ++i) {
                QVariantList v = CartellaProva::valvola(QStringLiteral("T%1").arg(i, 3, 10, QChar('0')), "");
                v[16] = QString(200, QChar('a' + i % 26)); // long rows: the table spans many pages
                QStringList segni;
                for (int k = 0; k < v.size(); ++k)
                    segni << "?";
                ok = q.prepare(QStringLiteral("insert into TabellaValvole (%1) values (%2)")
                                   .arg(schema_valvole::colonne().mid(1).join(','), segni.join(',')));
                for (const QVariant& x : v)
                    q.addBindValue(x);
                ok = ok && q.exec();
            }
            return ok && db.commit();
        }));
        QFile f(c.basedati());
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 pagine = f.size() / 4096;
        QVERIFY(pagine > 10);
        // A page in the last third of the file: table leaves of late rows.
        QVERIFY(f.seek((pagine * 2 / 3) * 4096));
        f.write(QByteArray(4096, '\xA5'));
        f.close();

        auto a = avvia(c);
        QVERIFY2(a->tubi.size() > 10 && a->tubi.size() < 400, qPrintable(QString::number(a->tubi.size())));
        QCOMPARE(a->tubi.first(), QStringLiteral("T000"));
        QCOMPARE(dialoghi(a->p), QStringList{"Base dati danneggiata: sono elencate solo le valvole leggibili"});
    }

    // Picture names that are paths count as missing pictures: nothing is
    // read from outside the data folder, and the HTML copy takes only files
    // that read as pictures.
    void nomi_file_che_escono()
    {
        CartellaProva c;
        QVERIFY(c.crea_tabella());
        QVariantList v = CartellaProva::valvola("12AX7", "ECC83", "../../segreto.gif");
        v[4] = QStringLiteral("..\\..\\segreto.gif");                           // PIEDINATURA
        v[5] = QStringLiteral("../../../../%1/segreto.jpg").arg(c.programma()); // FOTO
        QVERIFY(c.inserisci(v));
        QVariantList assoluto = CartellaProva::valvola("EL34", "", c.programma() + "/segreto.gif");
        assoluto[5] = c.programma() + "/segreto.jpg";
        assoluto[4] = QStringLiteral("C:segreto.gif");
        QVERIFY(c.inserisci(assoluto));
        // Real pictures where the paths lead, so only the names stop them.
        c.scrivi_immagine("segreto.gif", 50, 40, Qt::red, "PNG");
        c.scrivi_immagine("segreto.jpg", 50, 40, Qt::red, "JPG");
        c.scrivi_immagine("DatiValvole/segreto.gif", 50, 40, Qt::red, "PNG");

        auto a = avvia(c);
        for (int riga : {1, 2}) {
            a->w->caricatore().griglia_DB_DblClick(riga);
            QCOMPARE(a->w->caricatore().file_foto(), QString());
            QCOMPARE(a->w->caricatore().file_piedinatura(), QString());
            QVERIFY(a->w->grafico().canvas().pixelColor(25, 20) != QColor(Qt::red));
        }

        for (const QString& n : {QString("../x.gif"), QString("a/b.gif"), QString("a\\b.gif"), QString("/x.gif"),
                                 QString(".."), QString("."), QString("D:x.gif"), QString()})
            QVERIFY2(!nome_immagine_valido(n), qPrintable(n));
        QVERIFY(nome_immagine_valido("ECC83.gif"));
        QVERIFY(nome_immagine_valido("a b.jpg"));

        // A file that is no picture is never copied next to the page.
        QFile chiave(c.programma() + "/id_rsa");
        QVERIFY(chiave.open(QIODevice::WriteOnly));
        chiave.write("-----BEGIN PRIVATE KEY-----\n");
        chiave.close();
        DatiReport d;
        d.grafico = QImage(20, 20, QImage::Format_RGB32);
        d.grafico.fill(Qt::white);
        d.file_foto = chiave.fileName();
        d.estensione_foto = QStringLiteral(".jpg");
        d.file_piedinatura = c.programma() + "/segreto.gif";
        d.estensione_piedinatura = QStringLiteral(".gif");
        const QString pagina = c.programma() + "/pagina.htm";
        QVERIFY(
            pagina_html::scrivi_pagina_html(pagina, QByteArray(pagina_html::FIG2) + "|" + pagina_html::FIG3, d, true));
        QCOMPARE(QDir(c.programma() + "/PAGINA").entryList(QDir::Files), QStringList({"Figura1.jpg", "Figura3.gif"}));
    }
};

QTEST_MAIN(TestBaseDatiOstile)
#include "tst_base_dati_ostile.moc"
