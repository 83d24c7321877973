/*
 * Writes stock movements to the balance of each lot and answers questions about lots: what is
 * left, what happened later, history, period sums and prices. GravaMovimento opens a transaction,
 * calls the caller's function and repeats it from the start after a conflict.
 * AtualizaSaldoEstoque, given such a transaction, turns pending item changes into signed
 * quantities and sends each through AplicaMovimentoSaldo, which may retry a statement in place.
 * Both retry levels share one deadline through a thread-local pointer. Many queries use the shared
 * datasets of dmGeral, so the next query replaces their result, and sums and price totals are left
 * in dmConexao.
 */
#include "UFuncaoLocalEstoque.h"

#include "Abort.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULogar.h"
#include "fCustomBase.h"
#include "UValidadorMaiusculas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextStream>
#include <QThread>
#include <QValidator>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace {

// isc_lock_conflict: a lock met by a transaction that does not wait.
constexpr long GdsConflitoSemEspera = 335544345L;

// Milliseconds by which a statement applied again in place may overrun the
// save's wait.
constexpr qint64 FolgaDeEspera = 250;

// Times a movement is written again after meeting another workstation on its
// rows, whatever is left of its wait (the wait may be endless).
constexpr int MaximoDeTentativas = 1000;

// Raised by the balance procedure when a balance row stayed taken by others.
const QString ExcecaoSaldoOcupado = QStringLiteral("EXCEPT_SALDO_OCUPADO");

// These words are compared with the callers' tipo exactly, case included, and also go into the SQL
// as values of kind columns such as tipomat, tipop and tipoitens, so their spelling has to match
// the stored rows. The column tipoest of mvestoque differs: it holds 1 for medicines and 0 for
// materials.
const QString Medicamento = QStringLiteral("Medicamento");
const QString Material = QStringLiteral("Material");

// An invalid date becomes an empty text, and dataDoTexto turns an empty text back into an invalid
// date, so a missing validity survives the trip between the two.
QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Text that does not fit the format gives an invalid QDate and no error, so a caller that depends
// on the date has to test isValid, as SaldoLote does.
QDate dataDoTexto(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// The end of the whole wait of the save GravaMovimento runs on this thread
// (null outside it): a statement is not applied again in place when another
// full lock wait would take it past that end.
thread_local const QDeadlineTimer* prazoDoMovimento = nullptr;

// Seconds a statement of the transaction waits for a lock (-1 for ever).
int tempoDeEspera(DbTransaction& transacao)
{
    try {
        bool ok = false;
        // Asked through the transaction itself, because LOCK_TIMEOUT in Firebird's SYSTEM context
        // describes the current transaction and not the connection.
        const int s = transacao.selectValue(QStringLiteral("select rdb$get_context('SYSTEM', 'LOCK_TIMEOUT') from rdb$database"))
                          .toString().trimmed().toInt(&ok);
        return ok ? s : -1;
    } catch (const DbError&) {
        // A failed query is treated like an endless wait. AplicaMovimentoSaldo then sets no time
        // limit of its own on its retries.
        return -1;
    }
}

// Gives 0 when there is no data module or the user code is not a number, so a statement still gets
// a valid integer for its USU column.
int usuarioLogado() { return dmGeral ? dmGeral->CodigoUsuario.trimmed().toInt() : 0; }

DbConnection& conexaoPrincipal()
{
    // Raising DbError here lets a missing data module follow the same path as other database
    // errors, instead of ending in a null pointer.
    if (!dmConexao) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    return dmConexao->SQLConexao;
}

// The dataset's controls stay still while a helper walks it; the walk ends
// on the first row.
class TPercurso {
public:
    // The blocker is built on the dataset before the walk starts, so the moves of First and Next
    // send no signals. The object has to live as a local of the walking block: its destructor does
    // the repositioning, on early returns and exceptions too.
    explicit TPercurso(TClientDataSet* ds) : m_ds(ds), m_bloqueio(ds) {}
    ~TPercurso()
    {
        // Signals come back before First, so the attached controls hear of this last move and show
        // the first row. In the other order they would keep showing the row they had before the
        // walk.
        m_bloqueio.unblock();
        if (m_ds->Active()) m_ds->First();
    }

private:
    TClientDataSet* m_ds;
    QSignalBlocker m_bloqueio;
};

// ---------------------------------------------------------------- stand-ins of the stock windows

void estoqueInsuficientePadrao(const QString& tabela, const QString& almoxarifado, int saldo, int quantidade,
                               const QString& validade, const QString& lote, const QString& nome,
                               const QString& codigo)
{
    // The table name decides the label: ESTMED in either case is a medicine, and any other table
    // is shown as a material.
    const QString rotulo = tabela.compare(QLatin1String("ESTMED"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("Medicam.:") : QStringLiteral("Material.:");
    // The warehouse name held by dmConexao is preferred for display; the code received is the
    // fallback when there is no data module or the name is empty.
    const QString almox = dmConexao && !dmConexao->NomeAlmoxarifado.isEmpty() ? dmConexao->NomeAlmoxarifado : almoxarifado;
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Estoque Insuficiente"),
                     rotulo + QLatin1Char(' ') + codigo + QStringLiteral(" - ") + nome + QStringLiteral("\r\n")
                         + QStringLiteral("Lote: ") + lote + QStringLiteral("   Validade: ") + validade + QStringLiteral("\r\n")
                         + QStringLiteral("Quantidade: ") + QString::number(quantidade) + QStringLiteral("   Saldo: ")
                         + QString::number(saldo) + QStringLiteral("\r\n") + QStringLiteral("Almoxarifado: ") + almox,
                     mbOK);
}

void exclusaoProibidaPadrao(const QString& titulo, const QString& aviso, int altura,
                            const QVector<TItemExclusaoProibida>& itens)
{
    // The height only matters to a window installed through DefineJanelaExclusaoProibida; a
    // message box sizes itself.
    Q_UNUSED(altura);
    QString texto = aviso;
    for (const TItemExclusaoProibida& i : itens)
        texto += QStringLiteral("\r\n\r\nAlmox. ") + QString::number(i.Almo) + QStringLiteral("  Código ") + i.Cod
            + QStringLiteral("  ") + i.NomeAbr + QStringLiteral("  Lote ") + i.Lote + QStringLiteral("  Validade ")
            + dataTexto(i.Valid) + QStringLiteral("  Quant. ") + QString::number(i.QtdExcl)
            + QStringLiteral("  Estoque ") + QString::number(i.QtdEstq) + QStringLiteral("\r\nMotivo.: ") + i.Motivo;
    Dialogs::message(TMsgIcon::Warning, titulo, texto, mbOK);
}

TFuncaoLocalEstoque::TJanelaEstoqueInsuficiente& janelaEstoqueInsuficiente()
{
    // One function-local static serves both reading and replacing: callers invoke the returned
    // reference, and DefineJanelaEstoqueInsuficiente assigns to it. It is set to the message box
    // on first use, so the window works even when nothing was installed.
    static TFuncaoLocalEstoque::TJanelaEstoqueInsuficiente j = estoqueInsuficientePadrao;
    return j;
}

TFuncaoLocalEstoque::TJanelaExclusaoProibida& janelaExclusaoProibida()
{
    static TFuncaoLocalEstoque::TJanelaExclusaoProibida j = exclusaoProibidaPadrao;
    return j;
}

// ---------------------------------------------------------------- SQL pieces

QString operadorSQL(const QString& operador)
{
    // The operator is pasted into the SQL as text, so it is checked against a closed list and the
    // listed form is what gets returned. For example \" >= \" comes back as \">=\", while \"like\"
    // shows the message and aborts.
    const QString o = operador.trimmed();
    for (const char* valido : {"=", "<>", "<", ">", "<=", ">="})
        if (o == QLatin1String(valido)) return o;
    TFuncaoGeral::Mensagem(QStringLiteral("Operador inválido no comando SQL: [") + operador + QStringLiteral("]"));
    // Abort has to leave by an exception: no return follows it, and continuing would run off the
    // end of a function that must return a value.
    Abort();
}

// One branch of the movement history.
struct RamoHistorico {
    const char* tipo;       // "E" or "S"
    const char* rotulo;     // label before the movement's code
    const char* codigo;     // the movement's code
    const char* origem;     // tables and joins
    const char* qtd;        // quantity column
    const char* itemCol;    // item column
    const char* validCol;
    const char* loteCol;
    const char* almoxCol;   // warehouse column
    const char* dataCol;    // date of the header
    const char* filtro;     // kind column condition (%1 = kind word, %2 = kind number), may be empty
};

// Builds one Select per kind of movement for one lot in one warehouse and joins them. The
// arguments go through the SQL helpers of TFuncaoGeral before they are pasted in, while table and
// column names come from the literals below. The text carries no ordering, so a caller that needs
// the rows by date has to add it.
QString historico(bool medicamento, const QString& item, const QString& almoxarifado, const QString& validade,
                  const QString& lote, const QString& data, const QString& operador)
{
    const QString i = TFuncaoGeral::InteiroSQL(item);
    const QString a = TFuncaoGeral::InteiroSQL(almoxarifado);
    const QString v = TFuncaoGeral::DataSQL(validade);
    const QString l = TFuncaoGeral::TextoSQL(lote);
    const QString d = TFuncaoGeral::DataSQL(data);
    const QString op = operadorSQL(operador);
    const QString palavra = TFuncaoGeral::TextoSQL(medicamento ? Medicamento : Material);
    const QString numero = medicamento ? QStringLiteral("1") : QStringLiteral("0");

    const char* distrib = medicamento ? "distrib d inner join distrib2 d2 on d2.coddistr = d.cod"
                                      : "distribmat d inner join distribmat2 d2 on d2.coddistr = d.cod";
    const char* devolucao = medicamento
        ? "devdistr v inner join devdistr2 v2 on v2.coddistr = v.cod inner join distrib d on d.cod = v.cod"
        : "devdistrmat v inner join devdistrmat2 v2 on v2.coddistr = v.cod inner join distribmat d on d.cod = v.cod";
    const char* itemDistrib = medicamento ? "d2.codmed" : "d2.codmat";
    const char* itemDevolucao = medicamento ? "v2.codmed" : "v2.codmat";

    // Some tables serve two branches. A transfer is an entry for the warehouse in destin and an
    // exit for the one in remet: asked for warehouse 3, a transfer from 1 to 3 comes back as E and
    // one from 3 to 1 as S. Adjustments share mvestoque and are told apart by tipoop, 1 for in and
    // 0 for out. A new branch must fill the fields in the order of RamoHistorico.
    const RamoHistorico ramos[] = {
        {"E", "Entrada número ", "e.codi_entrada", "entradas e inner join entradas2 e2 on e2.codentr = e.codi_entrada",
         "e2.quant", "e2.codpeca", "e2.valid", "e2.lote", "e.codi_almoxarifado", "e.data", " and e.tipomat = %1"},
        {"E", "Implantação número ", "i.cod", "impl i inner join impl2 i2 on i2.codimpl = i.cod", "i2.quant",
         "i2.codpeca", "i2.valid", "i2.lote", "i.almo", "i.data", " and i.tipop = %1"},
        {"E", "Devolução número ", "v.cod", devolucao, "v2.qtd", itemDevolucao, "v2.valid", "v2.lote", "d.almo",
         "v.data", ""},
        {"E", "Ajuste de estoque número ", "m.cod", "mvestoque m inner join mvestoque2 m2 on m2.codmv = m.cod",
         "m2.quant", "m2.codpeca", "m2.valid", "m2.lote", "m.almo", "m.data", " and m.tipoop = 1 and m.tipoest = %2"},
        {"E", "Transferência número ", "t.cod", "transfer t inner join transfer2 t2 on t2.codtransfer = t.cod",
         "Cast(t2.quant as integer)", "t2.item", "t2.valid", "t2.lote", "t.destin", "t.data", " and t.tipoitens = %1"},
        {"S", "Distribuição número ", "d.cod", distrib, "d2.qtd", itemDistrib, "d2.valid", "d2.lote", "d.almo",
         "d.data", ""},
        {"S", "Ajuste de estoque número ", "m.cod", "mvestoque m inner join mvestoque2 m2 on m2.codmv = m.cod",
         "m2.quant", "m2.codpeca", "m2.valid", "m2.lote", "m.almo", "m.data", " and m.tipoop = 0 and m.tipoest = %2"},
        {"S", "Saida número ", "s.cod", "saidas s inner join saidas2 s2 on s2.codsai = s.cod",
         "Cast(s2.quant as integer)", "s2.codpeca", "s2.valid", "s2.lote", "s.almo", "s.data", " and s.tipomat = %1"},
        {"S", "Devolução de entradas número ", "v.cod",
         "deventr v inner join deventr2 v2 on v2.coddev = v.cod inner join entradas e on e.codi_entrada = v.cod",
         "v2.quant", "v2.codpeca", "v2.valid", "v2.lote", "e.codi_almoxarifado", "v.data", " and e.tipomat = %1"},
        {"S", "Transferência número ", "t.cod", "transfer t inner join transfer2 t2 on t2.codtransfer = t.cod",
         "Cast(t2.quant as integer)", "t2.item", "t2.valid", "t2.lote", "t.remet", "t.data", " and t.tipoitens = %1"},
    };

    QString sql;
    bool primeiro = true;
    for (const RamoHistorico& r : ramos) {
        if (!primeiro) sql += QStringLiteral(" Union All ");
        // Each branch has to yield the same four columns in the same order: date, type,
        // description and quantity. A union takes its column names from the first Select, which is
        // why the qtd alias is written only there; the descriptions are cast to one common length.
        sql += QStringLiteral("Select ") + QLatin1String(r.dataCol) + QStringLiteral(" as Data, '")
            + QLatin1String(r.tipo) + QStringLiteral("' as Tipo, Cast(") + TFuncaoGeral::TextoSQL(QString::fromUtf8(r.rotulo))
            + QStringLiteral(" || ") + QLatin1String(r.codigo) + QStringLiteral(" as varchar(70)) as historico, ")
            + QLatin1String(r.qtd) + (primeiro ? QStringLiteral(" as qtd") : QString()) + QStringLiteral(" from ")
            + QLatin1String(r.origem) + QStringLiteral(" where ") + QLatin1String(r.itemCol) + QStringLiteral(" = ") + i
            + QStringLiteral(" and ") + QLatin1String(r.validCol) + QStringLiteral(" = ") + v + QStringLiteral(" and ")
            + QLatin1String(r.loteCol) + QStringLiteral(" = ") + l + QStringLiteral(" and ") + QLatin1String(r.almoxCol)
            + QStringLiteral(" = ") + a + QString::fromLatin1(r.filtro).replace(QLatin1String("%1"), palavra).replace(QLatin1String("%2"), numero) + QStringLiteral(" and ")
            + QLatin1String(r.dataCol) + QLatin1Char(' ') + op + QLatin1Char(' ') + d;
        primeiro = false;
    }
    return sql;
}

// One aggregate branch of the period sums.
struct RamoSoma {
    const char* rotulo;    // four letters
    QString origem;        // tables and joins, aliases a (header) and b (items)
    QString item;          // item column
    QString qtd;           // quantity column
    QString almox;         // warehouse column
    QString filtro;        // kind condition
};

// Sums the entries or the exits of one item in a single query with one aggregate row per kind of
// movement, then adds those rows up. The two totals are left in dmConexao: entradas selects the
// pair QtdEntrada..., otherwise the pair QtdSaida... is written, and the other pair stays as it
// was.
void soma(bool entradas, bool medicamento, const QString& item, const QString& almoxarifados,
          const QString& dataInicial, const QString& dataFinal, bool ajustes)
{
    // Called only for its check: dmConexao is dereferenced on the next lines, and a null module
    // has to end in a DbError first.
    conexaoPrincipal();
    // Both targets are zeroed before the query runs, so a failure leaves zeros and not the sums of
    // an item asked for earlier.
    double* anterior = entradas ? &dmConexao->QtdEntradaAnterior : &dmConexao->QtdSaidaAnterior;
    double* periodo = entradas ? &dmConexao->QtdEntradaPeriodo : &dmConexao->QtdSaidaPeriodo;
    *anterior = 0;
    *periodo = 0;

    const QString i = TFuncaoGeral::InteiroSQL(item);
    const QString ini = TFuncaoGeral::DataSQL(dataInicial);
    const QString fim = TFuncaoGeral::DataSQL(dataFinal);
    const QString palavra = TFuncaoGeral::TextoSQL(medicamento ? Medicamento : Material);
    const QString numero = medicamento ? QStringLiteral("1") : QStringLiteral("0");
    const QString transfer = QStringLiteral("transfer a inner join transfer2 b on b.codtransfer = a.cod");
    const QString ajuste = QStringLiteral("mvestoque a inner join mvestoque2 b on b.codmv = a.cod");

    QVector<RamoSoma> ramos;
    // The aliases a (header) and b (items) have to be kept in each branch, because the Select
    // built below names a.data directly. The warehouse column of a transfer depends on the
    // direction: destin when it counts as an entry, remet when it counts as an exit.
    if (entradas) {
        ramos.append({"Impl", QStringLiteral("impl a inner join impl2 b on b.codimpl = a.cod"), QStringLiteral("b.codpeca"),
                      QStringLiteral("b.quant"), QStringLiteral("a.almo"), QStringLiteral(" and a.tipop = ") + palavra});
        ramos.append({"Entr", QStringLiteral("entradas a inner join entradas2 b on b.codentr = a.codi_entrada"),
                      QStringLiteral("b.codpeca"), QStringLiteral("b.quant"), QStringLiteral("a.codi_almoxarifado"),
                      QStringLiteral(" and a.tipomat = ") + palavra});
        ramos.append({"Tran", transfer, QStringLiteral("b.item"), QStringLiteral("b.quant"), QStringLiteral("a.destin"),
                      QStringLiteral(" and a.tipoitens = ") + palavra});
        if (ajustes)
            ramos.append({"Ajus", ajuste, QStringLiteral("b.codpeca"), QStringLiteral("b.quant"), QStringLiteral("a.almo"),
                          QStringLiteral(" and a.tipoop = 1 and a.tipoest = ") + numero});
    } else {
        // Distributions have separate tables for medicines and materials, so the choice is made by
        // the table and the item column, and no kind condition is needed.
        ramos.append({"Dist",
                      medicamento ? QStringLiteral("distrib a inner join distrib2 b on b.coddistr = a.cod")
                                  : QStringLiteral("distribmat a inner join distribmat2 b on b.coddistr = a.cod"),
                      medicamento ? QStringLiteral("b.codmed") : QStringLiteral("b.codmat"), QStringLiteral("b.qtd"),
                      QStringLiteral("a.almo"), QString()});
        ramos.append({"Said", QStringLiteral("saidas a inner join saidas2 b on b.codsai = a.cod"), QStringLiteral("b.codpeca"),
                      QStringLiteral("b.quant"), QStringLiteral("a.almo"), QStringLiteral(" and a.tipomat = ") + palavra});
        ramos.append({"Tran", transfer, QStringLiteral("b.item"), QStringLiteral("b.quant"), QStringLiteral("a.remet"),
                      QStringLiteral(" and a.tipoitens = ") + palavra});
        if (ajustes)
            ramos.append({"Ajus", ajuste, QStringLiteral("b.codpeca"), QStringLiteral("b.quant"), QStringLiteral("a.almo"),
                          QStringLiteral(" and a.tipoop = 0 and a.tipoest = ") + numero});
    }

    QStringList partes;
    // One pass over the rows fills both sums by date. With a period from 01/03 to 31/03, a
    // movement of 28/02 counts in QtdAnter, those of 01/03 and 31/03 count in QtdAtual because
    // between includes both ends, and one of 01/04 adds 0 to both. Coalesce turns the null sum of
    // a branch without rows into 0.
    for (const RamoSoma& r : ramos)
        partes << QStringLiteral("Select '") + QLatin1String(r.rotulo) + QStringLiteral("' as Tipo, ")
                      + QStringLiteral("Coalesce(sum(case when a.data < ") + ini + QStringLiteral(" then ") + r.qtd
                      + QStringLiteral(" else 0 end),0) as QtdAnter, ")
                      + QStringLiteral("Coalesce(sum(case when a.data between ") + ini + QStringLiteral(" and ") + fim
                      + QStringLiteral(" then ") + r.qtd + QStringLiteral(" else 0 end),0) as QtdAtual from ") + r.origem
                      + QStringLiteral(" where ") + r.item + QStringLiteral(" = ") + i + r.filtro
                      + TFuncaoLocalEstoque::SQLFiltroCampo(r.almox, almoxarifados);

    TFuncaoGeral::AbreSQL2(partes.join(QStringLiteral(" Union All ")));
    TClientDataSet* ds = dmGeral->SDS2;
    // The totals are gathered in locals and stored only after the walk, so dmConexao does not hold
    // a half-made sum if reading a row fails.
    double somaAnterior = 0, somaPeriodo = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        somaAnterior += ds->FieldByName(QStringLiteral("QtdAnter"))->AsLargeInt();
        somaPeriodo += ds->FieldByName(QStringLiteral("QtdAtual"))->AsLargeInt();
    }
    *anterior = somaAnterior;
    *periodo = somaPeriodo;
}

// "0.0000" in the program's locale (decimal comma).
QString valor4(double v) { return QString::number(v, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString alinha(const QString& texto, int largura) { return TFuncaoGeral::PreencheTexto(texto, QStringLiteral(" "), largura, true); }

// The lot edit's own upper-case rule, told apart from the window-wide one
// so that switching it off leaves the other alone.
class TValidadorLote : public TValidadorMaiusculas {
public:
    using TValidadorMaiusculas::TValidadorMaiusculas;
};

bool mesmoValor(const QVariant& a, const QVariant& b)
{
    // Null matches only null. Without this test a null would be compared as an empty text and
    // would match an empty string.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    // Values that both read as numbers are compared as numbers, so the typed text \"007\" matches
    // a stored 7. If either one is not a number, the texts have to be identical, case and spaces
    // included.
    const double na = a.toString().trimmed().toDouble(&okA);
    const double nb = b.toString().trimmed().toDouble(&okB);
    if (okA && okB) return na == nb;
    return a.toString() == b.toString();
}

void mensagemJaIncluido(const QString& tipo)
{
    // The tipo expected here is the short form: MED in either case gives the medicine text, and
    // anything else gives the material one.
    TFuncaoGeral::Mensagem((tipo.trimmed().compare(QLatin1String("MED"), Qt::CaseInsensitive) == 0 ? Medicamento : Material)
                           + QStringLiteral(" já incluído."));
}

// A walk of the pending changes: the caller's scratch copy or one of our own.
TCopiaDelta* copiaDasAlteracoes(TCopiaDelta* cdsTemp, std::unique_ptr<TCopiaDelta>& propria, TClientDataSet* itens)
{
    // The object created here belongs to propria, which lives in the caller. The returned pointer
    // is valid only while that unique_ptr exists, so propria has to be declared in the same scope
    // as the walk or outside it.
    if (!cdsTemp) {
        propria = std::make_unique<TCopiaDelta>();
        cdsTemp = propria.get();
    }
    // The copy is filled again on each call, so whatever a caller's scratch copy held before is
    // replaced.
    cdsTemp->CopiaDe(*itens);
    return cdsTemp;
}

} // namespace

// ---------------------------------------------------------------- windows

void TFuncaoLocalEstoque::DefineJanelaEstoqueInsuficiente(TJanelaEstoqueInsuficiente janela)
{
    // An empty function restores the message box, so the stored function is callable after this
    // and the checks can invoke it without testing it.
    janelaEstoqueInsuficiente() = janela ? std::move(janela) : TJanelaEstoqueInsuficiente(estoqueInsuficientePadrao);
}

void TFuncaoLocalEstoque::DefineJanelaExclusaoProibida(TJanelaExclusaoProibida janela)
{
    janelaExclusaoProibida() = janela ? std::move(janela) : TJanelaExclusaoProibida(exclusaoProibidaPadrao);
}

// ---------------------------------------------------------------- balance of one lot

int TFuncaoLocalEstoque::SaldoLote(const QString& tabela, const QString& almoxarifado, const QString& item,
                                   const QString& lote, const QString& validade)
{
    // The table name cannot be a bound parameter, so it goes through IdentificadorSQL; the four
    // values that pick the lot are bound.
    const QString t = TFuncaoGeral::IdentificadorSQL(tabela);
    const QDate valid = dataDoTexto(validade);
    // The answer -1 stands for three cases: an unreadable validity, a lot without a balance row
    // and a failed query. A stored balance of zero comes back as 0, so callers can tell an empty
    // lot from an absent one.
    if (!valid.isValid()) return -1;
    try {
        if (TFuncaoGeral::AbreSQL3(QStringLiteral("SELECT QT as Saldo FROM ") + t
                                       + QStringLiteral(" WHERE ALMO = ? and Cod = ? and valid = ? AND LOTE = ?"),
                                   {almoxarifado.trimmed(), item.trimmed(), valid, lote})
            == 0)
            return -1;
        return dmGeral->SDS3->FieldByName(QStringLiteral("Saldo"))->AsInteger();
    } catch (const DbError&) {
        return -1;
    }
}

// Compares each item line with the stored balance of its lot and stops at the first one that is
// short, showing the window for that line alone. Nothing is written or locked here, so the balance
// can still change before the save; the statement built by SQLAtualizaSaldo is what finally
// refuses an excess.
bool TFuncaoLocalEstoque::VerificaSaldo(TClientDataSet* itens, const QString& almoxarifado, const QString& tabela,
                                        const QString& campoCodigo, const QString& campoNome,
                                        const QString& campoQuantidade)
{
    // No dataset, or a closed one, counts as enough stock, since there is no line to compare.
    if (!itens || !itens->Active()) return true;
    TPercurso percurso(itens);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const QString codigo = itens->FieldByName(campoCodigo)->AsString();
        const QString nome = itens->FieldByName(campoNome)->AsString();
        const int quantidade = itens->FieldByName(campoQuantidade)->AsInteger();
        const QString lote = itens->FieldByName(QStringLiteral("LOTE"))->AsString();
        const QString validade = dataTexto(itens->FieldByName(QStringLiteral("VALID"))->AsDate());
        const int saldo = SaldoLote(tabela, almoxarifado, codigo, lote, validade);
        // The -1 of SaldoLote falls under this test as well: a lot without a balance row is short
        // even for a quantity of 0, because -1 < 0.
        if (saldo < quantidade) {
            janelaEstoqueInsuficiente()(tabela, almoxarifado, saldo, quantidade, validade, lote, nome, codigo);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- balance writer

QString TFuncaoLocalEstoque::SQLAtualizaSaldo(const QString& tabela, const QString& lote, const QString& tipo,
                                              int item, int quantidade, int usuario, int almoxarifado,
                                              const QDate& validade)
{
    const QString t = TFuncaoGeral::IdentificadorSQL(tabela);
    const QString k = tipo.trimmed().toUpper();
    // The message and the abort come before any text is built, so a wrong kind cannot end up as a
    // statement that moves the balance the wrong way.
    if (k != QLatin1String("E") && k != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Estoque (Entrada ou Saida) incorreto."));
        Abort();
    }
    const bool entrada = k == QLatin1String("E");
    const QString q = QString::number(quantidade);
    // The insert branch needs the sign that the update branch expresses by its operator. For an
    // exit of 5, an existing row gets QT = S.QT - 5, while a missing row would be inserted with -5
    // and so meet the CHECK. The value is widened to 64 bits before it is negated, because the
    // smallest int has no positive counterpart.
    const QString sinalizada = QString::number(entrada ? qint64(quantidade) : -qint64(quantidade));
    const QString l = TFuncaoGeral::TextoSQL(lote);
    const QString v = TFuncaoGeral::DataSQLValor(validade);
    // Relative change: a concurrent movement of the same lot is never
    // overwritten, and a balance that would go below zero fails the CHECK.
    return QStringLiteral("MERGE INTO ") + t + QStringLiteral(" S USING RDB$DATABASE ON (S.COD = ") + QString::number(item)
        + QStringLiteral(" AND S.ALMO = ") + QString::number(almoxarifado) + QStringLiteral(" AND S.LOTE = ") + l
        + QStringLiteral(" AND S.VALID = ") + v + QStringLiteral(") WHEN MATCHED THEN UPDATE SET QT = S.QT ")
        + (entrada ? QStringLiteral("+ ") : QStringLiteral("- ")) + q + QStringLiteral(", USU = ") + QString::number(usuario)
        + QStringLiteral(" WHEN NOT MATCHED THEN INSERT (COD, LOTE, VALID, ALMO, QT, USU) VALUES (")
        + QString::number(item) + QStringLiteral(", ") + l + QStringLiteral(", ") + v + QStringLiteral(", ")
        + QString::number(almoxarifado) + QStringLiteral(", ") + sinalizada + QStringLiteral(", ")
        + QString::number(usuario) + QStringLiteral(")");
}

// Tells errors caused by another transaction, which can succeed when the work is repeated, from
// those that would fail again. GravaMovimento rewrites the movement only when this returns true,
// so an error added here gets repeated until the deadline. The balance procedure's own exception
// is recognised by name.
bool TFuncaoLocalEstoque::ConflitoDeSaldo(const DbError& erro)
{
    return erro.isDeadlock() || erro.isUpdateConflict() || erro.isLockTimeout() || erro.isRecordLost()
        || (erro.isUserException() && erro.exceptionName.compare(ExcecaoSaldoOcupado, Qt::CaseInsensitive) == 0);
}

// Runs one relative balance statement and repeats it in the same transaction when the row changed
// hands meanwhile. It returns only after the statement succeeded; otherwise the last DbError goes
// to the caller. Repeating suits only statements that, like those of SQLAtualizaSaldo, compute
// from the current value of the row.
void TFuncaoLocalEstoque::AplicaMovimentoSaldo(DbTransaction& transacao, const QString& comando)
{
    QElapsedTimer relogio;
    relogio.start();
    // The value -2 means not read yet. It has to differ from -1, which is a real answer meaning an
    // endless wait; that way the extra query runs at most once, and not at all when there is no
    // conflict.
    int espera = -2;   // lock timeout of the transaction, read at the first conflict
    // Two limits end the loop: the transaction's own timeout, counted from the first try, and the
    // deadline of the running save. With a timeout of 5 s and 4800 ms left in the save, 4800 + 250
    // is not below 5000 and the statement is tried again; with 4700 ms left, 4950 is below 5000
    // and the error goes up to GravaMovimento.
    for (;;) {
        try {
            transacao.execute(comando);
            return;
        } catch (const DbError& e) {
            // Another transaction held the row (or the new row's key) and has
            // ended: its change is committed and the relative statement goes
            // on top of it; the failed statement left nothing behind. A lock
            // not waited for (no wait), or waited for as long as the timeout
            // (the other transaction still holds it), is the caller's to report,
            // and so is a row still contended when the timeout has passed.
            if (!(e.isUpdateConflict() || e.isRecordLost() || e.isUniqueViolation()) || e.isLockTimeout()
                || e.hasCode(GdsConflitoSemEspera))
                throw;
            if (espera == -2) espera = tempoDeEspera(transacao);
            // With a timeout of 0 this holds at the first conflict and the error goes up at once;
            // with 5 the tries go on until 5000 ms have passed. A negative value means no limit,
            // so the test is skipped.
            if (espera >= 0 && relogio.elapsed() >= qint64(espera) * 1000) throw;
            // Within a save, the engine's lock timeout (whole seconds, ending
            // up to a second early) may have run out even so; the save writes
            // again with what is left of its wait.
            if (espera > 0 && prazoDoMovimento && !prazoDoMovimento->isForever()
                && prazoDoMovimento->remainingTime() + FolgaDeEspera < qint64(espera) * 1000)
                throw;
        }
    }
}

namespace {

// One change of a balance row: positive adds, negative takes.
struct MovimentoLinha {
    int item = 0;
    QString lote;
    QDate validade;
    int quantidade = 0;
    // Text for the messages shown to the user: the item's name, or its code when no name field was
    // given, followed by the lot.
    QString rotulo;
};

} // namespace

// Works in three stages: it turns the pending changes into signed movements, sorts them and
// applies them, and then writes the audit records. Nothing is committed here; the transaction
// belongs to the caller, who has to roll back when an exception leaves this method.
void TFuncaoLocalEstoque::AtualizaSaldoEstoque(TCopiaDelta* cdsTemp, TClientDataSet* cabecalho, TClientDataSet* itens,
                                               const QString& tipo, const QString& tabela, const QString& tabelaLog,
                                               const QString& campoCodigo, const QString& campoQuantidade,
                                               const QString& campoNome, const QString& campoAlmoxarifado,
                                               const QString& campoChave, DbTransaction& transacao)
{
    if (!itens || itens->ChangeCount() == 0) return;
    // The caller's save must not go on without the balance: silent abort.
    const QString k = tipo.trimmed().toUpper();
    if (k != QLatin1String("E") && k != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Estoque (Entrada ou Saida) incorreto."));
        Abort();
    }
    // The sign of an inserted line: 1 when the document puts stock in, -1 when it takes stock out.
    // Deleted lines and the old version of changed lines use the opposite sign.
    const int sinal = k == QLatin1String("E") ? 1 : -1;
    const QString chave = cabecalho->FieldByName(campoChave)->AsString();
    const int almoxarifado = cabecalho->FieldByName(campoAlmoxarifado)->AsInteger();
    const int usuario = usuarioLogado();
    std::unique_ptr<TCopiaDelta> propria;
    TCopiaDelta* copia = copiaDasAlteracoes(cdsTemp, propria, itens);

    // Inserted lines move by the kind, deleted ones by the inverse; a line
    // changed in place moves by the difference (its old lot back and its new
    // lot taken when the item, lot or validity changed).
    const auto linha = [&](int quantidade) {
        // Reads the record on which the copy stands at the moment of the call, so the caller has
        // to position the copy first. The same holds for the quantidade helper.
        MovimentoLinha m;
        m.item = copia->FieldByName(campoCodigo)->AsInteger();
        m.lote = copia->FieldByName(QStringLiteral("LOTE"))->AsString();
        m.validade = copia->FieldByName(QStringLiteral("VALID"))->AsDate();
        m.quantidade = quantidade;
        m.rotulo = (campoNome.isEmpty() ? copia->FieldByName(campoCodigo)->AsString()
                                        : copia->FieldByName(campoNome)->AsString())
            + QStringLiteral(", lote ") + m.lote;
        return m;
    };
    const auto quantidade = [&] { return copia->FieldByName(campoQuantidade)->AsInteger(); };
    QVector<MovimentoLinha> movimentos;
    // Record numbers, not data, are kept, because the audit needs the copy placed on the record
    // again after the walk. Only inserted and deleted lines enter the list.
    QVector<int> auditar;
    for (copia->First(); !copia->Eof(); copia->Next()) {
        switch (copia->Situacao()) {
        case TUpdateStatus::usInserted:
            // For a distribution (S), a new line of 5 becomes -5, and deleting a saved line of 5
            // becomes +5, which gives the units back to the lot.
            movimentos.append(linha(sinal * quantidade()));
            auditar.append(copia->RecNo());
            break;
        case TUpdateStatus::usDeleted:
            movimentos.append(linha(-sinal * quantidade()));
            auditar.append(copia->RecNo());
            break;
        // In the changes a modified line takes two consecutive records, the old version marked
        // usUnmodified and the new one marked usModified. Both are consumed here, which is why the
        // usModified case below has nothing to do.
        case TUpdateStatus::usUnmodified: {
            // The old version of a changed line; its new version follows.
            MovimentoLinha antes = linha(-sinal * quantidade());
            copia->Next();
            if (copia->Eof()) break;
            MovimentoLinha depois = linha(sinal * quantidade());
            // With the same lot only the net amount moves. For an exit changed from 5 to 8, the
            // old version gives +5 and the new one -8, so a single movement of -3 remains.
            if (antes.item == depois.item && antes.lote == depois.lote && antes.validade == depois.validade) {
                depois.quantidade += antes.quantidade;
                // A change that leaves item, lot, validity and quantity alone, such as one in
                // another field, nets to 0 and touches no balance row, so it takes no lock either.
                if (depois.quantidade != 0) movimentos.append(depois);
            } else {
                // When the lot differs two rows are involved. For an exit of 5 from lot A changed
                // to 8 from lot B, A gets +5 back and B loses 8.
                movimentos.append(antes);
                movimentos.append(depois);
            }
            break;
        }
        case TUpdateStatus::usModified:
            break;
        }
    }
    // Balance rows are taken in one order (item, lot, validity), so two
    // saves never hold one row each while waiting for the other's; within a
    // row what comes back goes first, so that a line moved within the
    // movement never counts against the balance it restores.
    std::stable_sort(movimentos.begin(), movimentos.end(), [](const MovimentoLinha& a, const MovimentoLinha& b) {
        // The comparison must use the key in the same order for every save, since that shared
        // order is what keeps two saves from blocking each other. The last element puts additions
        // before withdrawals: on a lot with a balance of 0, +5 followed by -5 passes, while the
        // reverse would go through -5 and be refused.
        return std::make_tuple(a.item, a.lote, a.validade, a.quantidade > 0 ? 0 : 1)
            < std::make_tuple(b.item, b.lote, b.validade, b.quantidade > 0 ? 0 : 1);
    });
    for (const MovimentoLinha& m : movimentos) {
        // The sign is turned back into a kind and a positive amount, as SQLAtualizaSaldo expects.
        // The kind may therefore differ from the document's own tipo: a line deleted from an exit
        // is sent as E.
        const QString comando = SQLAtualizaSaldo(tabela, m.lote, m.quantidade > 0 ? QStringLiteral("E") : QStringLiteral("S"),
                                                 m.item, std::abs(m.quantidade), usuario, almoxarifado, m.validade);
        try {
            AplicaMovimentoSaldo(transacao, comando);
        } catch (const DbError& e) {
            // A refused CHECK means the withdrawal exceeded the balance. The message names the
            // item and its lot, and the abort takes the whole save with it, including movements
            // already applied to other rows in this transaction.
            if (e.isCheckViolation() || e.message().contains(QLatin1String("CHECK"))) {
                TFuncaoGeral::Mensagem(QStringLiteral("O item ") + m.rotulo + QStringLiteral(" não possui saldo suficiente."));
                Abort();
            }
            // A duplicate key arrives here only after AplicaMovimentoSaldo stopped repeating the
            // statement. The user with code 1 gets the complete command in the message; the others
            // get the item's label.
            if (TFuncaoGeral::ViolacaoChave(e.message(), tabela.trimmed().toUpper())) {
                if (usuario == 1)
                    TFuncaoGeral::Mensagem(QStringLiteral("Erro de PK na ") + tabela + QStringLiteral("\r\n") + comando);
                else
                    TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar item ") + m.rotulo);
                Abort();
            }
            // Lock and update conflicts and anything else: the caller's save
            // repeats or reports them and rolls back.
            throw;
        }
    }
    // The audit follows once every line of the movement reached the balance;
    // inside GravaMovimento it waits for the commit.
    for (int registro : auditar) {
        // The copy has to stand on the record before its key and fields are read, because the
        // earlier walk left it at the end.
        copia->SetRecNo(registro);
        const QString chaveLog = chave + QStringLiteral(", ") + copia->FieldByName(campoCodigo)->AsString();
        if (copia->Situacao() == TUpdateStatus::usInserted) LogarInclusao(chaveLog, tabelaLog, copia);
        else LogarExclusao(chaveLog, tabelaLog, copia);
    }
    copia->First();
}

namespace {

void desfaz(DbTransaction& tr)
{
    // Runs inside error handlers, so a failing rollback is swallowed; letting it out would replace
    // the error that explains why the save failed.
    try {
        if (tr.isActive()) tr.rollback();
    } catch (...) {
    }
}

} // namespace

// Runs grava in a transaction of its own and commits it. True means saved; false means that
// Reconcile dealt with the error; anything else leaves as an exception after a rollback. Since
// grava can be called several times for one save, it must start from the same state each time and
// do its writing through the transaction and the TPendingApply it receives.
bool TFuncaoLocalEstoque::GravaMovimento(DbConnection& conexao,
                                         const std::function<void(DbTransaction&, TPendingApply&)>& grava,
                                         const QString& mensagemBloqueio)
{
    // tempo_espera_bloqueio: how long the whole save may wait for others,
    // every attempt included. An attempt waits the whole seconds left (the
    // engine may end a wait up to a second early); with less than a second
    // left it does not wait.
    const int limite = conexao.defaultLockTimeout();
    // A limit of 0 gives a deadline that has already expired, so the first conflict is reported
    // without a second attempt. A negative limit waits for ever, and then only the count of
    // attempts ends the loop.
    const QDeadlineTimer prazo = limite < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(qint64(limite) * 1000);
    const QDeadlineTimer* prazoAnterior = prazoDoMovimento;
    prazoDoMovimento = &prazo;
    // The pointer refers to a local of this call, so it has to be put back on every way out,
    // exceptions included, or later statements on this thread would read a dead object. Putting
    // back the previous value, not null, keeps the deadline of an outer save when saves are
    // nested.
    const auto restaura = qScopeGuard([prazoAnterior] { prazoDoMovimento = prazoAnterior; });
    for (int tentativa = 1;; ++tentativa) {
        DbTxOptions opcoes;
        opcoes.lockTimeout = limite;
        // Rounds down to whole seconds so that an attempt does not outlast the deadline: with 7400
        // ms left it waits up to 7 s, and with 900 ms left the value is 0. The other two limits, 0
        // and negative, are passed on unchanged.
        if (limite > 0) opcoes.lockTimeout = int(std::max<qint64>(0, prazo.remainingTime() / 1000));
        // Both collectors are created anew in each attempt, so nothing gathered by an attempt that
        // was rolled back is carried into the one that commits.
        TAuditoriaAdiada auditoria;
        TPendingApply aplicados;
        auto tr = conexao.startTransaction(opcoes);
        try {
            grava(*tr, aplicados);
            tr->commit();
        } catch (const DbError& e) {
            // The rollback comes before the error is examined, so the rows are released before a
            // message box can wait for the user or the thread goes to sleep.
            desfaz(*tr);
            if (!ConflitoDeSaldo(e)) {
                // Errors that a repetition cannot cure are first offered to the pending changes.
                // If Reconcile accepts the error, the save ends with false and without an
                // exception; if not, the original error goes on.
                if (aplicados.Reconcile(e)) return false;
                throw;
            }
            // Another workstation held a row of this movement: everything
            // went back and is written again over what it committed, while
            // the wait lasts and for a bounded number of times.
            if ((limite >= 0 && prazo.hasExpired()) || tentativa >= MaximoDeTentativas) {
                Dialogs::message(TMsgIcon::Information, QStringLiteral("Informação"), mensagemBloqueio, mbOK);
                Abort();
            }
            // A random pause keeps two workstations that met on a row from meeting again in step.
            // The upper bound is exclusive: after the first attempt it is 1 or 2 ms, and from the
            // twentieth on it is between 1 and 21 ms.
            QThread::msleep(QRandomGenerator::global()->bounded(1u, 2u + unsigned(std::min(tentativa, 20))));
            continue;
        } catch (...) {
            // Covers what is not a DbError, such as the abort raised for insufficient stock: the
            // transaction is undone and the exception goes on unchanged.
            desfaz(*tr);
            throw;
        }
        // The pending changes are settled only now that the database has committed. Done earlier,
        // a failing commit would leave the datasets without changes that were not saved.
        aplicados.Commit();
        try {
            auditoria.Grava();
        } catch (const DbError& e) {
            // The movement is saved: a log database out of reach cannot undo
            // it, so the lost audit goes to the error report.
            TfrmCustomBase::RegistraErro(QStringLiteral("Auditoria da movimentação não gravada no banco de log."), &e);
        }
        return true;
    }
}

// ---------------------------------------------------------------- later movements

bool TFuncaoLocalEstoque::VerificaMovimentoPosterior(TClientDataSet* itens, const QString& tipo,
                                                     const QString& almoxarifado, const QString& data,
                                                     const QString& campoNome, const QString& campoCodigo)
{
    // The return value true means that the deletion must not go on. Other values of tipo return
    // false without a check, and so does the setting Excluir_Mov_Entrada when it is N.
    const bool medicamento = tipo == Medicamento;
    if (!medicamento && tipo != Material) return false;
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Excluir_Mov_Entrada"), QStringLiteral("F")) == QLatin1String("N"))
        return false;
    if (!itens || !itens->Active()) return false;

    QVector<TItemExclusaoProibida> linhas;
    {
        // The block ends before the window is opened, so the dataset is back on its first row and
        // sending signals again while the user reads the list.
        TPercurso percurso(itens);
        for (itens->First(); !itens->Eof(); itens->Next()) {
            const QString codigo = itens->FieldByName(campoCodigo)->AsString();
            const QDate valid = itens->FieldByName(QStringLiteral("VALID"))->AsDate();
            const QString lote = itens->FieldByName(QStringLiteral("LOTE"))->AsString();
            // The balance has to be read before the history query: SaldoLote and the query below
            // both use dmGeral->SDS3, and Historico is read from that dataset further on. A lot
            // without a balance row is listed with -1.
            const int saldo = SaldoLote(medicamento ? QStringLiteral("ESTMED") : QStringLiteral("ESTMAT"), almoxarifado,
                                        codigo, lote, dataTexto(valid));
            const QString sql = medicamento
                ? SQLMovimentoMedicamento(codigo, almoxarifado, dataTexto(valid), lote, data, QStringLiteral(">"))
                : SQLMovimentoMaterial(codigo, almoxarifado, dataTexto(valid), lote, data, QStringLiteral(">"));
            if (TFuncaoGeral::AbreSQL3(sql) == 0) continue;
            TItemExclusaoProibida l;
            l.Almo = almoxarifado.trimmed().toInt();
            l.Cod = codigo;
            l.Lote = lote;
            l.Valid = valid;
            l.QtdEstq = saldo;
            l.NomeAbr = itens->FieldByName(campoNome)->AsString();
            // The quantity column is optional in the callers' datasets, so FindField is used and a
            // missing one is shown as 0.
            const TField* quant = itens->FindField(QStringLiteral("QUANT"));
            l.QtdExcl = quant ? quant->AsInteger() : 0;
            // The history text has no ordering, so the reason shown is one of the later movements
            // and not necessarily the earliest.
            l.Motivo = dmGeral->SDS3->FieldByName(QStringLiteral("Historico"))->AsString();
            linhas.append(l);
        }
    }
    if (linhas.isEmpty()) return false;
    janelaExclusaoProibida()(tipo + QStringLiteral(" com movimento posterior a ") + data,
                             tipo + QStringLiteral(" não pode ser excluído. O estoque poderá ficar negativo."), 220, linhas);
    return true;
}

bool TFuncaoLocalEstoque::ItemComMovimento(TClientDataSet* itens, const QString& tipo, const QString& almoxarifado,
                                           const QString& data, const QString& campoNome, const QString& campoCodigo)
{
    const bool medicamento = tipo == Medicamento;
    if (!medicamento && tipo != Material) return false;
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Excluir_Mov_Entrada"), QStringLiteral("F")) == QLatin1String("N"))
        return false;
    // Only the current record is examined, and the dataset is not moved;
    // VerificaMovimentoPosterior is the one that walks all the lines.
    if (!itens || itens->IsEmpty()) return false;
    const QString codigo = itens->FieldByName(campoCodigo)->AsString();
    const QString validade = dataTexto(itens->FieldByName(QStringLiteral("VALID"))->AsDate());
    const QString lote = itens->FieldByName(QStringLiteral("LOTE"))->AsString();
    const QString sql = medicamento
        ? SQLMovimentoMedicamento(codigo, almoxarifado, validade, lote, data, QStringLiteral(">"))
        : SQLMovimentoMaterial(codigo, almoxarifado, validade, lote, data, QStringLiteral(">"));
    if (TFuncaoGeral::AbreSQL3(sql) == 0) return false;
    TFuncaoGeral::Mensagem(QStringLiteral("Houve movimentações para o ") + tipo + QLatin1Char(' ')
                           + itens->FieldByName(campoNome)->AsString() + QStringLiteral(". Não será excluído"));
    return true;
}

namespace {

// The callers pass the values as a positional list, so the order in which the parameters appear
// here is a contract: product type, date, warehouse, item, validity, lot. The column order matters
// too, since origem is read by its index. The comparison is strict: a movement on the same day
// does not count as later.
const char* const kSqlMovimentoPosterior =
    "select first 1 data, almox, tipo_produto, codpeca, valid, lote, quant, valor, tipo_operacao, origem "
    "from vw_movimentacao_estoque "
    "where tipo_produto = :AtipoProduto and data > :data_lancamento and almox = :almox "
    "and codpeca = :codigo and valid = :validade and lote = :lote "
    "order by data";

int tipoProdutoDe(const QString& tipo)
{
    const QString k = tipo.trimmed().toUpper();
    if (k == QLatin1String("MAT")) return 0;
    if (k == QLatin1String("MED")) return 1;
    // The short codes MAT and MED are accepted here in either case, not the words Medicamento and
    // Material used by the other checks; those would end in this exception.
    throw std::invalid_argument("Parametro Invalido!");
}

// A date column may arrive as a date with time; only the day part is kept, so that the comparison
// with the validity is between dates.
QDate dataItem(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

} // namespace

bool TFuncaoLocalEstoque::ExisteMovimentoPosterior(const QString& tipo, int almoxarifado, const QDate& data, int item,
                                                   const QDate& validade, const QString& lote, QString& origem)
{
    return ExisteMovimentoPosteriorTipo(tipoProdutoDe(tipo), almoxarifado, data, item, validade, lote, origem);
}

bool TFuncaoLocalEstoque::ExisteMovimentoPosteriorTipo(int tipoProduto, int almoxarifado, const QDate& data, int item,
                                                       const QDate& validade, const QString& lote, QString& origem)
{
    const auto linhas = conexaoPrincipal().select(QString::fromLatin1(kSqlMovimentoPosterior),
                                                  {tipoProduto, data, almoxarifado, item, validade, lote});
    if (linhas.isEmpty()) return false;
    // Index 9 is origem, the tenth column of the query. The output argument is written only when a
    // movement was found; otherwise it keeps what the caller had in it.
    origem = linhas.first().value(9).toString();
    return true;
}

bool TFuncaoLocalEstoque::ExisteMovimentoPosteriorItens(const QString& tipo, int almoxarifado, const QDate& data,
                                                        const TClientDataSet* itens, const QString& campoItem)
{
    // Tested before the kind is converted, so an empty list answers false even with a kind that
    // tipoProdutoDe would refuse.
    if (itens->RecordCount() == 0) return false;
    return ExisteMovimentoPosteriorItens(tipoProdutoDe(tipo), almoxarifado, data, itens, campoItem);
}

bool TFuncaoLocalEstoque::ExisteMovimentoPosteriorItens(int tipoProduto, int almoxarifado, const QDate& data,
                                                        const TClientDataSet* itens, const QString& campoItem)
{
    const int linhas = itens->RecordCount();
    if (linhas == 0) return false;
    // The column indexes are looked up once before the loop. The rows are then read with RowValue,
    // which leaves the dataset's current record alone, as the const pointer requires.
    const int c = itens->FieldByName(campoItem)->Index();
    const int v = itens->FieldByName(QStringLiteral("VALID"))->Index();
    const int l = itens->FieldByName(QStringLiteral("LOTE"))->Index();
    auto tr = conexaoPrincipal().startReadTransaction();
    // One statement is prepared and executed again for each row with new values, all within a
    // single read transaction. The loop stops at the first row that has a later movement.
    DbStatement st(*tr, QString::fromLatin1(kSqlMovimentoPosterior));
    bool achou = false;
    for (int r = 0; r < linhas && !achou; ++r) {
        st.bindAll({tipoProduto, data, almoxarifado, itens->RowValue(r, c).toInt(), dataItem(itens->RowValue(r, v)),
                    itens->RowValue(r, l).toString()});
        st.open();
        achou = st.fetch();
        // The cursor is closed on each turn, also after a hit, so the statement can be bound and
        // opened again and no cursor is open when the transaction ends.
        st.closeCursor();
    }
    tr->commit();
    return achou;
}

// ---------------------------------------------------------------- movement history

QString TFuncaoLocalEstoque::SQLMovimentoMedicamento(const QString& item, const QString& almoxarifado,
                                                     const QString& validade, const QString& lote, const QString& data,
                                                     const QString& operador)
{
    return historico(true, item, almoxarifado, validade, lote, data, operador);
}

QString TFuncaoLocalEstoque::SQLMovimentoMaterial(const QString& item, const QString& almoxarifado,
                                                  const QString& validade, const QString& lote, const QString& data,
                                                  const QString& operador)
{
    return historico(false, item, almoxarifado, validade, lote, data, operador);
}

// ---------------------------------------------------------------- period sums

void TFuncaoLocalEstoque::SomaEntradasMedicamento(const QString& item, const QString& almoxarifados,
                                                  const QString& dataInicial, const QString& dataFinal, bool ajustes)
{
    soma(true, true, item, almoxarifados, dataInicial, dataFinal, ajustes);
}

void TFuncaoLocalEstoque::SomaEntradasMaterial(const QString& item, const QString& almoxarifados,
                                               const QString& dataInicial, const QString& dataFinal, bool ajustes)
{
    soma(true, false, item, almoxarifados, dataInicial, dataFinal, ajustes);
}

void TFuncaoLocalEstoque::SomaSaidasMedicamento(const QString& item, const QString& almoxarifados,
                                                const QString& dataInicial, const QString& dataFinal, bool ajustes)
{
    soma(false, true, item, almoxarifados, dataInicial, dataFinal, ajustes);
}

void TFuncaoLocalEstoque::SomaSaidasMaterial(const QString& item, const QString& almoxarifados,
                                             const QString& dataInicial, const QString& dataFinal, bool ajustes)
{
    soma(false, false, item, almoxarifados, dataInicial, dataFinal, ajustes);
}

QString TFuncaoLocalEstoque::SQLFiltroCampo(const QString& coluna, const QString& valor)
{
    // An empty list gives no condition at all, which means every warehouse and not none. The same
    // happens below when no usable code is left in the text.
    if (valor.trimmed().isEmpty()) return QString();
    const QString c = TFuncaoGeral::IdentificadorSQL(coluna);
    // The typed list read by the code lists' one rule (empty pieces and
    // parentheses dropped, ranges expanded): only whole numbers reach the text.
    const QStringList codigos = TFuncaoGeral::SeparaLista(valor, QStringLiteral(","), true);
    if (codigos.isEmpty()) return QString();
    // The fragment begins with \"and\", so it can only follow an existing where condition. \"1,2\"
    // on a.almo gives \" and a.almo in (1,2)\" and \"5\" gives \" and a.almo = 5\"; a single code
    // of three or more digits uses the in form, with the same result.
    if (codigos.size() > 1 || codigos.first().size() >= 3)
        return QStringLiteral(" and ") + c + QStringLiteral(" in (") + codigos.join(QLatin1Char(',')) + QStringLiteral(")");
    return QStringLiteral(" and ") + c + QStringLiteral(" = ") + codigos.first();
}

// ---------------------------------------------------------------- prices

void TFuncaoLocalEstoque::CalculaPrecoMedio(const QString& item, const QString& dataInicial, const QString& dataFinal,
                                            const QString& tipo)
{
    // Any tipo other than the exact word Medicamento is priced as a material. The query starts at
    // the first movement ever recorded and not at dataInicial, because the running average at the
    // start of the period depends on what came before it.
    const bool medicamento = tipo == Medicamento;
    const QString i = TFuncaoGeral::InteiroSQL(item);
    const QString fim = TFuncaoGeral::DataSQL(dataFinal);
    const QString k = TFuncaoGeral::TextoSQL(medicamento ? Medicamento : Material);
    const QString n = medicamento ? QStringLiteral("1") : QStringLiteral("0");
    const QString distrib = medicamento ? QStringLiteral("Distrib d inner join Distrib2 d2 on d2.coddistr = d.cod where d2.CodMed = ")
                                        : QStringLiteral("DistribMat d inner join DistribMat2 d2 on d2.coddistr = d.cod where d2.CodMat = ");
    // Every movement of the item in all warehouses up to the end.
    const QString sql =
        QStringLiteral("Select i.data, 'E' as tipo, 'imp' as tabela, i2.quant as quant, Coalesce(i2.valor, 0) as Preco "
                       "from impl i inner join impl2 i2 on i2.codimpl = i.cod where i2.codpeca = ")
        + i + QStringLiteral(" and i.tipop = ") + k + QStringLiteral(" and i.data <= ") + fim
        + QStringLiteral(" Union All Select e.data, 'E', 'ent', e2.quant, e2.valor "
                         "from entradas e inner join entradas2 e2 on e2.codentr = e.codi_entrada where e2.codpeca = ")
        + i + QStringLiteral(" and e.tipomat = ") + k + QStringLiteral(" and e.data <= ") + fim
        + QStringLiteral(" Union All Select s.data, 'S', 'sai', s2.quant, 0 "
                         "from saidas s inner join saidas2 s2 on s2.codsai = s.cod where s2.codpeca = ")
        + i + QStringLiteral(" and s.tipomat = ") + k + QStringLiteral(" and s.data <= ") + fim
        + QStringLiteral(" Union All Select d.data, 'S', 'dis', d2.qtd, 0 from ") + distrib + i
        + QStringLiteral(" and d.data <= ") + fim
        + QStringLiteral(" Union All Select m.data, 'E', 'aj+', m2.quant, 0 "
                         "from mvestoque m inner join mvestoque2 m2 on m2.codmv = m.cod where m2.codpeca = ")
        + i + QStringLiteral(" and m.tipoop = 1 and m.tipoest = ") + n + QStringLiteral(" and m.data <= ") + fim
        + QStringLiteral(" Union All Select m.data, 'S', 'aj-', m2.quant, 0 "
                         "from mvestoque m inner join mvestoque2 m2 on m2.codmv = m.cod where m2.codpeca = ")
        + i + QStringLiteral(" and m.tipoop = 0 and m.tipoest = ") + n + QStringLiteral(" and m.data <= ") + fim
        + QStringLiteral(" Union All Select t.data, 'E', 'tf+', t2.quant, 0 "
                         "from transfer t inner join transfer2 t2 on t2.codtransfer = t.cod where t2.item = ")
        + i + QStringLiteral(" and t.tipoitens = ") + k + QStringLiteral(" and t.data <= ") + fim
        + QStringLiteral(" Union All Select t.data, 'S', 'tf-', t2.quant, 0 "
                         "from transfer t inner join transfer2 t2 on t2.codtransfer = t.cod where t2.item = ")
        + i + QStringLiteral(" and t.tipoitens = ") + k + QStringLiteral(" and t.data <= ") + fim
        + QStringLiteral(" order by 1,2,3");
    // The totals are cleared before the query, so an item without movements leaves zeros instead
    // of the figures of the previous one.
    dmConexao->ValorAnterior = 0;
    dmConexao->ValorEntradas = 0;
    dmConexao->ValorSaidas = 0;
    const auto linhas = conexaoPrincipal().select(sql);
    if (linhas.isEmpty()) return;
    const QDate inicio = dataDoTexto(dataInicial);
    TPrecoMedioCorrente corrente;
    double valorLinha = 0;

    // The listing is a by-product: the totals do not depend on it.
    const QString pasta = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Help"));
    QDir().mkpath(pasta);
    QFile arquivo(QDir(pasta).filePath(QStringLiteral("Preco Medio.txt")));
    // If the folder cannot be written, the calculation goes on and only the listing is left out;
    // each write to the stream is therefore guarded by this flag.
    const bool listar = arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    QTextStream out(&arquivo);
    const QString regua = QStringLiteral("* -------------------------------------------------------------------- * ");
    if (listar)
        out << QStringLiteral("  Data     Tipo Tab  Quant   Saldo   Preço   Pr.Med     Valor    Acumul ") << '\n'
            << regua << '\n';

    // The rows come ordered by date, then type, then table tag. As E sorts before S, the entries
    // of a day are counted before its exits, so stock received and given out on the same day is
    // available to the exit.
    for (const QVariantList& l : linhas) {
        const QDate data = l.value(0).toDate();
        const bool entrada = l.value(1).toString() == QLatin1String("E");
        const QString tabela = l.value(2).toString();
        const qint64 quant = l.value(3).toLongLong();
        const double preco = l.value(4).toDouble();
        // The running state lives in corrente, so each row has to pass through here exactly once
        // and in order. Balance, average and stock value are read after the call and already
        // include this row.
        valorLinha = corrente.Movimento(entrada, quant, preco);
        const qint64 saldo = corrente.saldo;
        const double medio = corrente.medio, valorEstoque = corrente.valorEstoque;
        // Movements before the period are netted into one opening value: an entry worth 100 and an
        // exit worth 30 leave 70 in ValorAnterior. Within the period entries and exits are kept
        // apart. When dataInicial cannot be read, there is no opening value and every row counts
        // as part of the period.
        if (inicio.isValid() && data < inicio) dmConexao->ValorAnterior += entrada ? valorLinha : -valorLinha;
        else if (entrada) dmConexao->ValorEntradas += valorLinha;
        else dmConexao->ValorSaidas += valorLinha;
        if (listar)
            out << QLatin1Char(' ') << dataTexto(data) << QStringLiteral("  ") << l.value(1).toString()
                << QStringLiteral("  ") << tabela << QStringLiteral("  ") << alinha(QString::number(quant), 5)
                << alinha(QString::number(saldo), 8) << QStringLiteral("  ")
                << alinha(preco == 0 ? QStringLiteral("..") : valor4(preco), 6) << QStringLiteral("   ")
                << alinha(valor4(medio), 6) << QStringLiteral("  ") << alinha(valor4(valorLinha), 8)
                << QStringLiteral("  ") << alinha(valor4(valorEstoque), 8) << '\n';
    }
    if (listar) out << regua << '\n';
}

// Fills in missing prices of the initial stock lines, null or zero, with the price of the first
// entry dated after the line's own date. Lines for which no such entry exists stay as they are and
// are looked at again the next time.
void TFuncaoLocalEstoque::AtualizaValorImplantacao()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor is restored by the destructor, so an exception from one of the statements below
    // does not leave the program showing the wait cursor.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } volta;
    DbConnection& c = conexaoPrincipal();
    const QString pendentes = QStringLiteral(
        "select i.cod, i.almo, i.tipop, i2.codpeca, i2.lote, i2.valid, i2.quant, i.data "
        "from impl i inner join impl2 i2 on i2.codimpl = i.cod "
        "where Coalesce(i2.valor, 0) = 0 order by i2.codpeca");
    // First pass: an entry of the same lot; second pass: of the same item.
    for (int passo = 1; passo <= 2; ++passo) {
        // The pending lines are selected again in each pass. Those priced from their own lot in
        // the first pass are no longer pending, so the wider search of the second pass cannot
        // replace their price.
        for (const QVariantList& l : c.select(pendentes)) {
            QString sql = QStringLiteral(
                "Select First 1 e2.valor from entradas2 e2 inner join entradas en on en.codi_entrada = e2.codentr"
                " where en.tipomat = ? and e2.codpeca = ? and Coalesce(e2.valor, 0) > 0  and en.data > ?");
            // The values follow the question marks of the text: kind, item and date of the stock
            // line. The lot and validity of the first pass are appended to both text and list,
            // which keeps the two in step.
            QVariantList p{l.value(2), l.value(3), l.value(7)};
            if (passo == 1) {
                sql += QStringLiteral(" and e2.lote = ? and e2.valid = ?");
                p << l.value(4) << l.value(5);
            }
            sql += QStringLiteral(" order by en.data");
            const QVariant valor = c.selectValue(sql, p);
            if (!valor.isValid() || valor.isNull()) continue;
            c.execute(QStringLiteral("Update impl2 set valor = ? where codimpl = ? and codpeca = ? and lote = ? and valid = ?"),
                      {valor.toDouble(), l.value(0), l.value(3), l.value(4), l.value(5)});
        }
    }
}

// Copies the price of each newly inserted line to the item's own record. When two new lines carry
// the same item, the later one in the changes sets the final price. With a transaction from the
// caller the commit is left to the caller; without one, a transaction is opened and committed
// here.
void TFuncaoLocalEstoque::AtualizaPrecoItem(TCopiaDelta* cdsTemp, TClientDataSet* itens, const QString& tabela,
                                            const QString& campoCodigo, DbTransaction* transacao)
{
    if (!itens || itens->ChangeCount() == 0) return;
    const QString t = tabela.trimmed().toUpper();
    // The table name is pasted into the update, so only these two names are accepted. Any other
    // returns without a message and without touching a price.
    if (t != QLatin1String("MEDIC") && t != QLatin1String("MATERIAL")) return;
    std::unique_ptr<TCopiaDelta> propria;
    TCopiaDelta* copia = copiaDasAlteracoes(cdsTemp, propria, itens);
    std::unique_ptr<DbTransaction> transacaoPropria;
    QString codigo;
    try {
        if (!transacao) {
            transacaoPropria = conexaoPrincipal().startTransaction();
            transacao = transacaoPropria.get();
        }
        for (copia->First(); !copia->Eof(); copia->Next()) {
            if (copia->Situacao() != TUpdateStatus::usInserted) continue;
            // Kept outside the loop's scope so that the error message below can name the line
            // being written when the exception came.
            codigo = copia->FieldByName(campoCodigo)->AsString();
            const TField* valor = copia->FieldByName(QStringLiteral("VALOR"));
            // A line without a price is skipped, so it does not wipe out the price the item
            // already has; a typed zero is not null and is written.
            if (valor->IsNull()) continue;
            transacao->execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET PRECO = ? , usu = ? WHERE COD = ?"),
                               {valor->AsFloat(), usuarioLogado(), codigo.trimmed()});
        }
        if (transacaoPropria) transacaoPropria->commit();
    } catch (const EAbort&) {
        // An abort has already been dealt with where it was raised, so it passes unchanged and no
        // second message is shown.
        throw;
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar item ") + codigo);
        Abort();
    }
    copia->First();
}

// ---------------------------------------------------------------- checks while items are typed

bool TFuncaoLocalEstoque::ItemJaIncluido(TClientDataSet* dataSet, const QString& campoChave, const QString& tipo,
                                         const QVariant& valor)
{
    if (!dataSet || !dataSet->Active()) return false;
    const TField* campo = dataSet->FieldByName(campoChave);
    for (int r = 0; r < dataSet->RecordCount(); ++r) {
        // The rows are compared through RowValue, so the user's current record does not move while
        // nothing is found.
        if (!mesmoValor(dataSet->RowValue(r, campo->Index()), valor)) continue;
        // Rows are counted from 0 and record numbers from 1. The dataset is left on the line
        // found, so the user sees which one is already there.
        dataSet->SetRecNo(r + 1);
        mensagemJaIncluido(tipo);
        return true;
    }
    return false;
}

bool TFuncaoLocalEstoque::ItemLoteJaIncluido(TClientDataSet* dataSet, const QString& camposChave, const QVariant& item,
                                             const QString& lote, const QString& validade, const QString& tipo)
{
    if (!dataSet || !dataSet->Active()) return false;
    const QStringList campos = camposChave.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The field names are taken by position: item, lot, validity. With fewer than three the check
    // is not made and the answer is false.
    if (campos.size() < 3) return false;
    const int cItem = dataSet->FieldByName(campos.at(0).trimmed())->Index();
    const int cLote = dataSet->FieldByName(campos.at(1).trimmed())->Index();
    const int cValid = dataSet->FieldByName(campos.at(2).trimmed())->Index();
    // A text that is not a date gives an invalid QDate, which equals only another invalid one;
    // such a validade therefore matches just the rows that have no validity.
    const QDate valid = dataDoTexto(validade);
    for (int r = 0; r < dataSet->RecordCount(); ++r) {
        if (!mesmoValor(dataSet->RowValue(r, cItem), item)) continue;
        // Lots are compared exactly, so \"ab1\" and \"AB1\" count as different lots unless the
        // edit turns its text to upper case, as AjustaMaiusculasLote can arrange.
        if (dataSet->RowValue(r, cLote).toString() != lote) continue;
        const QVariant v = dataSet->RowValue(r, cValid);
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (d != valid) continue;
        dataSet->SetRecNo(r + 1);
        mensagemJaIncluido(tipo);
        return true;
    }
    return false;
}

void TFuncaoLocalEstoque::AjustaMaiusculasLote(QLineEdit* edit)
{
    if (!edit) return;
    const bool maiusculas =
        TFuncaoConfig::LeConfigAux(QStringLiteral("Lote_Maiusculas"), QStringLiteral("F")) == QLatin1String("S");
    // The cast tells whether the rule is already on this edit, so calling the method again with
    // the same setting changes nothing and does not stack one validator on another.
    const auto* atual = dynamic_cast<const TValidadorLote*>(edit->validator());
    if (maiusculas && !atual) {
        // The validator already on the edit is handed to the new one, which remembers it as
        // anterior; that is what allows the rule to be taken off later. The edit is its parent and
        // deletes it at the latest when it is itself destroyed.
        edit->setValidator(new TValidadorLote(edit->validator(), edit));
        // The text present before the rule was set is converted by hand, because it was entered
        // without the new validator.
        edit->setText(edit->text().toUpper());
    } else if (!maiusculas && atual) {
        const QValidator* anterior = atual->anterior();
        // The previous validator is put back before the lot's own one is deleted, so the edit does
        // not refer to a destroyed object in between. Text already in upper case stays as it is.
        edit->setValidator(anterior);
        delete atual;
    }
}
