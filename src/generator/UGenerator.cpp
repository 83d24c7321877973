/*
 * Saves, deletes and extends the generator's documents, and hooks the engine into the program's
 * start-up. A save goes from the dialog's answers to a header row in GERADOR and then to one
 * GERADORDOC row for each line that the designer window's document hands over, all in one
 * transaction. The current code, name and category change only after the commit, so they still
 * describe the earlier state when a save fails. Two globals are kept apart: one tracks the latest
 * engine constructed, the other the engine that the main window's services create, use and free.
 */
#include "UGenerator.h"

#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UBaseSQL.h"
#include "UPrincipalGerador.h"
#include "URelat.h"
#include "USalvar.h"
#include "UPrincipal.h"

#include <QCoreApplication>

#include <QRegularExpression>

namespace {
// Set by the constructor and cleared by the destructor, without owning the object; a later engine
// takes the place of an earlier one.
TGenerator* g_instancia = nullptr;
}

TGenerator::TGenerator(DbConnection& conexao, QObject* parent) : QObject(parent), m_conexao(conexao)
{
    // The window is built before the engine is published, so code running in the window's
    // constructor must use the reference it is given: Instancia() does not return this engine yet.
    m_janela = std::make_unique<TfrmPrincipalGerador>(*this);
    g_instancia = this;
}

TGenerator::~TGenerator()
{
    // Cleared only when it still points here, so that destroying an older engine does not hide a
    // newer one.
    if (g_instancia == this) g_instancia = nullptr;
}

TGenerator* TGenerator::Instancia() { return g_instancia; }

QString TGenerator::Titulo()
{
    return TConfigLocal::Value(QStringLiteral("titulo_gerador"), QStringLiteral("Gerador de Relatórios"));
}

qint64 TGenerator::ValorGenerator(const QString& generator, bool consome)
{
    // The generator's name is pasted into the SQL because an identifier cannot be bound as a
    // parameter. Hence the strict pattern, a letter followed by letters, digits, underscore or
    // dollar, and the exception for anything else, the empty name included.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!nome.match(generator).hasMatch()) throw DbError(QStringLiteral("Nome de generator inválido: %1").arg(generator));
    if (consome)
        return m_conexao.selectValue(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator)).toLongLong();
    // A step of 0 reads the generator without moving it: at 41 this gives 42 and leaves it at 41.
    // The result is a forecast, not a reservation, since another connection may draw 42 first.
    return m_conexao.selectValue(QStringLiteral("SELECT GEN_ID(%1, 0) + 1 FROM RDB$DATABASE").arg(generator)).toLongLong();
}

bool TGenerator::SalvaDocumento()
{
    TfrmSalvar dialogo(*this, m_janela.get());
    if (TipoDocumento == 2) dialogo.PreparaGrafico();
    // Exibe, when set, stands in for the modal loop and must return a dialog code as exec() does.
    // Anything but Accepted leaves before the database is touched.
    if ((TfrmSalvar::Exibe ? TfrmSalvar::Exibe(dialogo) : dialogo.exec()) != QDialog::Accepted) return false;
    return GravaDocumento(dialogo.Opcoes());
}

bool TGenerator::GravaDocumento(const TOpcoesSalvar& o)
{
    const QString nome = o.Nome.trimmed();
    if (nome.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, Titulo(), QStringLiteral("Informe um nome para o documento."));
        return false;
    }
    static const char* formatos[] = {"R", "E", "T"};
    // An index outside 0 to 2 falls back to the plain document: 1 gives "E", while 3 or -1 gives
    // "R".
    const QString formato = QLatin1String(formatos[o.Exportacao >= 0 && o.Exportacao < 3 ? o.Exportacao : 0]);
    const QString decimal = o.DecimalFloat ? QStringLiteral("S") : QStringLiteral("N");
    const QString preview = o.Preview ? QStringLiteral("S") : QStringLiteral("N");
    TDocumentoGerador& doc = m_janela->Documento();
    // The kind has to be set before CriaRaizQuandoFalta() runs below, because it decides whether a
    // missing root becomes a report or a chart.
    doc.Tipo = TipoDocumento;
    qint64 codigo = 0;
    try {
        auto tx = m_conexao.startTransaction();
        TBaseSQL sql;
        // MIN over no rows still returns one row holding NULL, so a null value means the name is
        // free and the save inserts. Otherwise the lowest code with that name is the one whose
        // components are rewritten.
        const QVariant existente =
            tx->selectValue(QStringLiteral("SELECT MIN(COD) FROM GERADOR WHERE NOME = ?"), {nome});
        if (!existente.isNull()) {
            codigo = existente.toLongLong();
            sql.Executa(*tx,
                        QStringLiteral("UPDATE GERADOR SET OBS = ?, CATEGORIA_COD = ?, FORMATO_EXPORT = ?, "
                                       "DECIMAL_FLOAT = ?, PREVIEW = ? WHERE NOME = ?"),
                        {o.Obs, o.Categoria, formato, decimal, preview, nome});
        } else {
            // The new code is the value drawn for it, whatever other
            // workstations draw meanwhile.
            codigo = tx->nextGeneratorValue(QStringLiteral("GEN_GERADOR"));
            sql.Executa(*tx,
                        QStringLiteral("INSERT INTO GERADOR (COD, NOME, OBS, CLASSIFICACAO, CATEGORIA_COD, FORMATO_EXPORT, "
                                       "DECIMAL_FLOAT, TIPO, PREVIEW) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                        {codigo, nome, o.Obs, o.Categoria, formato, decimal, TipoDocumento, preview});
            // A new document saved from another takes over that one's parameters and export
            // layout, copied inside the database. Each copied parameter draws its own COD, while
            // the order and the remaining columns stay as they were. An update skips this, as its
            // rows already hang on the same code.
            if (o.CodigoBase != 0) {
                sql.Executa(*tx,
                            QStringLiteral("INSERT INTO CATEGORIA_PARAMETROS (COD, GERADOR_COD, ORDEM, NOME, TEXTO, TIPO_DADO, "
                                           "CAMPO, VALOR, OBJETO, PARAMETRO, REQUERIDO, DATASET, INVALIDATE, MENSAGEM_ERRO, "
                                           "COMANDO, RETORNO, ALIAS_RETORNO, INTERNO) "
                                           "SELECT GEN_ID(GEN_CATEGORIA_PARAMETROS, 1), ?, ORDEM, NOME, TEXTO, TIPO_DADO, "
                                           "CAMPO, VALOR, OBJETO, PARAMETRO, REQUERIDO, DATASET, INVALIDATE, MENSAGEM_ERRO, "
                                           "COMANDO, RETORNO, ALIAS_RETORNO, INTERNO FROM CATEGORIA_PARAMETROS "
                                           "WHERE GERADOR_COD = ?"),
                            {codigo, o.CodigoBase});
                sql.Executa(*tx,
                            QStringLiteral("INSERT INTO GERADOR_EXPORT (GERADOR_COD, ORDEM, TAMANHO, FORMATO, ALINHAMENTO, "
                                           "CAMPO, DATASET, LABEL_CAMPO) SELECT ?, ORDEM, TAMANHO, FORMATO, ALINHAMENTO, "
                                           "CAMPO, DATASET, LABEL_CAMPO FROM GERADOR_EXPORT WHERE GERADOR_COD = ?"),
                            {codigo, o.CodigoBase});
            }
        }
        if (AntesDosComponentes) AntesDosComponentes();
        // The components are replaced as a whole, not compared one by one: every row of this code
        // goes and the present lines are inserted with fresh COD values. Both halves share the
        // transaction, so a failure between them does not commit a document without components.
        sql.Executa(*tx, QStringLiteral("DELETE FROM GERADORDOC WHERE GERADORCOD = ?"), {codigo});
        // Must come before Linhas(), which writes the controls only when there is a root.
        doc.CriaRaizQuandoFalta();
        for (const TLinhaGeradorDoc& l : doc.Linhas())
            sql.Executa(*tx,
                        QStringLiteral("INSERT INTO GERADORDOC (COD, GERADORCOD, NOME, PARENT, ORDEM, VALOR) "
                                       "VALUES (GEN_ID(GEN_GERADORDOC, 1), ?, ?, ?, ?, ?)"),
                        {codigo, l.Nome, l.Parent.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(l.Parent), l.Ordem,
                         l.Valor});
        tx->commit();
    } catch (const std::exception& e) {
        // The handler takes every standard exception, since building the component texts can fail
        // as well as the database. A DbError shows its own message, any other its what() text.
        const DbError* erro = dynamic_cast<const DbError*>(&e);
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                         QStringLiteral("Erro ao salvar documento.\n") +
                             (erro ? erro->message() : QString::fromUtf8(e.what())));
        return false;
    }
    // Reached only after the commit, so the engine and the window title never name a document
    // whose save failed.
    CodigoDocumento = codigo;
    NomeDocumento = nome;
    Categoria.Codigo = o.Categoria;
    m_janela->setWindowTitle(Titulo() + QStringLiteral(" - ") + nome);
    return true;
}

bool TGenerator::ExcluiDocumento(const QString& nome)
{
    try {
        auto tx = m_conexao.startTransaction();
        // The name may belong to several header rows, and each code found is cleared in turn. With
        // no match the loop does nothing, but the bindings of that name are still removed.
        const auto codigos = tx->select(QStringLiteral("SELECT COD FROM GERADOR WHERE NOME = ?"), {nome});
        for (const QVariantList& c : codigos) {
            const QVariantList cod{c[0]};
            tx->execute(QStringLiteral("DELETE FROM GERADORDOC WHERE GERADORCOD = ?"), cod);
            tx->execute(QStringLiteral("DELETE FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ?"), cod);
            tx->execute(QStringLiteral("DELETE FROM GERADOR_EXPORT WHERE GERADOR_COD = ?"), cod);
            // Removes the items that point to this document from other documents' attachments, and
            // the items inside its own attachments. The subquery reads GERADOR_ANEXO, so this has
            // to run before those rows are deleted.
            tx->execute(QStringLiteral("DELETE FROM GERADOR_ANEXO_ITEM WHERE GERADOR_COD = ? OR GERADOR_ANEXO_COD IN "
                                       "(SELECT COD FROM GERADOR_ANEXO WHERE GERADOR_COD = ?)"),
                        {c[0], c[0]});
            tx->execute(QStringLiteral("DELETE FROM GERADOR_ANEXO WHERE GERADOR_COD = ?"), cod);
            tx->execute(QStringLiteral("DELETE FROM GERADOR WHERE COD = ?"), cod);
        }
        // Bindings are stored by name rather than by code, so a single delete after the loop
        // covers all the codes.
        tx->execute(QStringLiteral("DELETE FROM GERADORCONFIGURACAO WHERE NOME = ?"), {nome});
        tx->commit();
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"), QStringLiteral("Erro ao excluir documento.\n") + e.message());
        return false;
    }
    // Compares with the open document's name only once the deletion is committed; a failed
    // deletion leaves that document open.
    if (NomeDocumento == nome) FechaDocumento();
    CodigoDocumento = 0;
    return true;
}

// Adds a linked chain to the open document in memory; nothing reaches the database until a save.
// For "P" it makes "sqlP", "dspP" that reads from "sqlP", and "P" that takes "dspP" as its
// provider. The provider refers to the SQL dataset by identifier, the client dataset to the
// provider by a text property.
void TGenerator::CriaDataSet(const QString& nome, const QString& conexao)
{
    auto& ds = m_janela->Documento().DataSets;
    auto sql = std::make_unique<TComponenteGerador>();
    sql->Nome = QStringLiteral("sql") + nome;
    sql->Classe = QStringLiteral("TSQLDataSet");
    sql->Define(QStringLiteral("Tag"), TValorGerador::DeInteiro(1));
    sql->Define(QStringLiteral("MaxBlobSize"), TValorGerador::DeInteiro(-1));
    sql->Define(QStringLiteral("SQLConnection"), TValorGerador::DeIdentificador(QStringLiteral("DMConexao.") + conexao));
    auto dsp = std::make_unique<TComponenteGerador>();
    dsp->Nome = QStringLiteral("dsp") + nome;
    dsp->Classe = QStringLiteral("TDataSetProvider");
    dsp->Define(QStringLiteral("Tag"), TValorGerador::DeInteiro(1));
    dsp->Define(QStringLiteral("DataSet"), TValorGerador::DeIdentificador(sql->Nome));
    dsp->Define(QStringLiteral("Options"),
                TValorGerador::DeConjunto({QStringLiteral("poAllowCommandText"), QStringLiteral("poRetainServerOrder")}));
    auto cds = std::make_unique<TComponenteGerador>();
    cds->Nome = nome;
    cds->Classe = QStringLiteral("TClientDataSet");
    cds->Define(QStringLiteral("Tag"), TValorGerador::DeInteiro(1));
    cds->Define(QStringLiteral("ProviderName"), TValorGerador::DeTexto(dsp->Nome));
    // The pointers are moved only now because the steps above still read the names of sql and dsp.
    // The order pushed is the order Linhas() writes, each source ahead of the component that uses
    // it.
    ds.push_back(std::move(sql));
    ds.push_back(std::move(dsp));
    ds.push_back(std::move(cds));
    TDocumentoGerador& doc = m_janela->Documento();
    if (doc.EhGrafico() && doc.Raiz) {
        // Five series of the dataset, inactive until the inspector picks one.
        for (const char* classe : {"TLineSeries", "TFastLineSeries", "TBarSeries", "TPieSeries", "TAreaSeries"}) {
            auto s = std::make_unique<TComponenteGerador>();
            s->Classe = QLatin1String(classe);
            // The suffix is the number of children the root has at that moment, which grows with
            // each series added. On an empty chart dataset "P" gives "P0" to "P4", and a second
            // dataset "Q" goes on with "Q5" to "Q9".
            s->Nome = nome + QString::number(doc.Raiz->Filhos.size());
            s->Define(QStringLiteral("Active"), TValorGerador::DeIdentificador(QStringLiteral("False")));
            if (s->Classe != QLatin1String("TPieSeries") && s->Classe != QLatin1String("TFastLineSeries"))
                s->Define(QStringLiteral("ColorEachPoint"), TValorGerador::DeIdentificador(QStringLiteral("True")));
            s->Define(QStringLiteral("Title"), TValorGerador::DeTexto(nome));
            doc.Raiz->Filhos.push_back(std::move(s));
        }
    }
}

// ---------------------------------------------------------------- start-up

namespace {

// Owned here, between CriaGerador and LiberaGerador. It differs from g_instancia, which also
// follows engines constructed elsewhere.
TGenerator* g_programa = nullptr;

// The main window makes the engine after the login and frees it at the end.
void instalaGerador()
{
    // A second call keeps the existing engine, even if it is given another connection.
    ServicosPrincipal.CriaGerador = [](DbConnection& conexao) {
        if (g_programa) return;
        g_programa = new TGenerator(conexao, qApp);
        // A generator already in place (a test's recorder) stays in place.
        IReportGenerator* atual = SetReportGenerator(nullptr);
        // The slot has just been emptied, so ReportGenerator() now returns what an empty slot
        // yields. If the value taken out differs from that, someone had installed a generator and
        // it is put back; if not, the new engine takes the slot.
        if (atual != ReportGenerator())
            SetReportGenerator(atual);
        else
            SetReportGenerator(g_programa);
    };
    ServicosPrincipal.LiberaGerador = [] {
        if (!g_programa) return;
        // The engine leaves the slot before it is deleted, so the slot never holds a dangling
        // pointer; a generator installed by someone else is left alone.
        if (ReportGenerator() == g_programa) SetReportGenerator(nullptr);
        delete g_programa;
        g_programa = nullptr;
    };
    ServicosPrincipal.AbreGerador = [] {
        if (g_programa && TGenerator::AbreGerador) TGenerator::AbreGerador(*g_programa);
    };
    // Gives the designer hook its default at start-up. The service above looks the hook up at each
    // call, so a later replacement takes effect.
    TGenerator::AbreGerador = [](TGenerator& g) { g.Janela()->ExecutaGerador(); };
    ServicosPrincipal.ImprimeGerador = [] {
        if (g_programa) g_programa->Imprimir(QString(), QString(), QString(), {}, {});
    };
    // Prints by name outside design mode. The parameter values are dropped afterwards unless there
    // are attachments, and the current name is cleared whether or not anything was printed.
    ServicosPrincipal.ImprimeDocumento = [](const QString& nome) {
        if (!g_programa) return;
        g_programa->ModoDesenho = false;
        g_programa->ImprimeDocumento(nome, QString(), {}, {});
        if (!g_programa->TemAnexos()) g_programa->LimpaParametros();
        g_programa->NomeDocumento.clear();
    };
}
// Qt runs the function while the application object is being constructed, so the services are
// filled before a main window can exist. The engine itself waits for CriaGerador.
Q_COREAPP_STARTUP_FUNCTION(instalaGerador)

} // namespace
