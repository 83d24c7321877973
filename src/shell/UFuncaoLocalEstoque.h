// Domain helpers: stock balances (ESTMED medicines, ESTMAT materials), the
// later-movement checks, the movement history of a lot, period sums and the
// moving average price.
//
// The balance moves relatively (QT = QT + q / QT - q) inside the caller's
// transaction, so two workstations never overwrite each other's quantity and
// the database's CHECK keeps every balance at zero or above. A movement is
// saved through GravaMovimento, which writes it again while another
// workstation holds its rows.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class DbError;
class DbTransaction;
class DbConnection;
class QLineEdit;
class TClientDataSet;
class TCopiaDelta;
class TPendingApply;

// One line of the forbidden-deletion window (an item whose lot moved later).
// The moving average of one item fed its movements in order (day, incoming
// first): a priced movement moves the average, the others carry it.
// Returns the value of the line: its own price, or the average.
struct TPrecoMedioCorrente {
    qint64 saldo = 0;
    double medio = 0, valorEstoque = 0;
    double Movimento(bool entrada, qint64 quant, double preco)
    {
        saldo += entrada ? quant : -quant;
        if (preco != 0 && saldo > 0) medio = (double(quant) * preco + valorEstoque) / double(saldo);
        valorEstoque = double(saldo) * medio;
        return preco > 0 ? double(quant) * preco : double(quant) * medio;
    }
};

struct TItemExclusaoProibida {
    int Almo = 0;
    QString Cod;
    QString NomeAbr;
    QString Lote;
    QDate Valid;
    int QtdExcl = 0;
    int QtdEstq = 0;
    QString Motivo;
};

class TFuncaoLocalEstoque {
public:
    TFuncaoLocalEstoque() = delete;

    // --- windows of the stock subsystem shown by these helpers
    // The stock subsystem installs its windows; until it does, a message box
    // says the same.
    using TJanelaEstoqueInsuficiente =
        std::function<void(const QString& tabela, const QString& almoxarifado, int saldo, int quantidade,
                           const QString& validade, const QString& lote, const QString& nome, const QString& codigo)>;
    using TJanelaExclusaoProibida =
        std::function<void(const QString& titulo, const QString& aviso, int altura,
                           const QVector<TItemExclusaoProibida>& itens)>;
    static void DefineJanelaEstoqueInsuficiente(TJanelaEstoqueInsuficiente janela);
    static void DefineJanelaExclusaoProibida(TJanelaExclusaoProibida janela);

    // --- balance of one lot
    // QT of the row (validity "dd/mm/yyyy"), or -1 when there is no row or the
    // query fails.
    static int SaldoLote(const QString& tabela, const QString& almoxarifado, const QString& item,
                         const QString& lote, const QString& validade);
    // True when every row of the items fits in its balance; otherwise the
    // insufficient-stock window for the first row that does not, and False.
    static bool VerificaSaldo(TClientDataSet* itens, const QString& almoxarifado, const QString& tabela,
                              const QString& campoCodigo, const QString& campoNome, const QString& campoQuantidade);

    // --- balance writer
    // Statement that applies one movement line ("E" adds, "S" takes) to the
    // balance: a relative change of QT; a missing row counts as 0 and is
    // created, so an exit from it fails on the CHECK.
    static QString SQLAtualizaSaldo(const QString& tabela, const QString& lote, const QString& tipo, int item,
                                    int quantidade, int usuario, int almoxarifado, const QDate& validade);
    // Runs a balance statement in the transaction. When another transaction
    // held the row and has ended, the statement is applied again over the
    // committed balance, for as long as the transaction's lock timeout (and,
    // inside GravaMovimento, while another full wait fits in what is left of
    // the save's wait); a lock timeout is not waited out again. Any other
    // error reaches the caller.
    static void AplicaMovimentoSaldo(DbTransaction& transacao, const QString& comando);
    // True when a balance statement failed because another workstation held
    // or changed the same balance row (deadlock, update conflict, lock
    // timeout, a row lost while others changed it, or the balance procedure
    // telling the row stayed taken): nothing of it was written, and the
    // movement is written again.
    static bool ConflitoDeSaldo(const DbError& erro);
    // Applies the pending item lines of a movement to the balance, inside the
    // caller's transaction: inserted lines by the kind, deleted ones by the
    // inverted kind, lines changed in place by the difference (the old lot
    // back and the new one taken when the item, lot or validity changed);
    // the rows in one order (item, lot, validity), and within a row what
    // comes back first. Then audits the inserted and
    // deleted lines (held back until the commit inside GravaMovimento). An
    // insufficient balance or a duplicate balance row gives its message and a
    // silent abort; a lock or update conflict and any other database error
    // reach the caller unchanged. cdsTemp may be null.
    static void AtualizaSaldoEstoque(TCopiaDelta* cdsTemp, TClientDataSet* cabecalho, TClientDataSet* itens,
                                     const QString& tipo, const QString& tabela, const QString& tabelaLog,
                                     const QString& campoCodigo, const QString& campoQuantidade,
                                     const QString& campoNome, const QString& campoAlmoxarifado,
                                     const QString& campoChave, DbTransaction& transacao);

    // --- the movement windows' save
    // Writes one movement in one transaction of the connection: grava saves
    // the header, moves the balance and saves the items in the transaction it
    // is given (datasets through the TPendingApply, merged after the commit).
    // When another workstation holds a row the movement needs (deadlock,
    // update conflict, lock timeout), everything is rolled back and written
    // again from the start, for as long as the connection's lock timeout
    // (tempo_espera_bloqueio) allows; once that is spent, mensagemBloqueio
    // (caption "Informação") and a silent abort. The log-database audit
    // written while grava runs is held back and written after the commit (a
    // log database out of reach then only goes to the error report).
    // True when committed; false when a dataset's record was refused (told by
    // its reconcile handler). Aborts and other errors reach the caller after
    // the rollback; the datasets keep their pending changes.
    static bool GravaMovimento(DbConnection& conexao, const std::function<void(DbTransaction&, TPendingApply&)>& grava,
                               const QString& mensagemBloqueio);

    // --- later movements
    // kind "Medicamento" or "Material"; date "dd/mm/yyyy" of the document
    // being deleted. True when a row has a later movement (listed in the
    // forbidden-deletion window).
    static bool VerificaMovimentoPosterior(TClientDataSet* itens, const QString& tipo, const QString& almoxarifado,
                                           const QString& data, const QString& campoNome, const QString& campoCodigo);
    // The same test for the current row only, told by a message.
    static bool ItemComMovimento(TClientDataSet* itens, const QString& tipo, const QString& almoxarifado,
                                 const QString& data, const QString& campoNome, const QString& campoCodigo);
    // kind "MED" or "MAT" (any case); anything else raises "Parametro Invalido!".
    static bool ExisteMovimentoPosterior(const QString& tipo, int almoxarifado, const QDate& data, int item,
                                         const QDate& validade, const QString& lote, QString& origem);
    // tipoProduto 1 medicine, 0 material.
    static bool ExisteMovimentoPosteriorTipo(int tipoProduto, int almoxarifado, const QDate& data, int item,
                                             const QDate& validade, const QString& lote, QString& origem);
    // The same test for every row of a document's items (item code in
    // campoItem, VALID, LOTE), in their order, up to the first that moved:
    // one statement prepared once, in one read transaction.
    static bool ExisteMovimentoPosteriorItens(int tipoProduto, int almoxarifado, const QDate& data,
                                              const TClientDataSet* itens, const QString& campoItem);
    // kind "MED" or "MAT" (any case), as ExisteMovimentoPosterior.
    static bool ExisteMovimentoPosteriorItens(const QString& tipo, int almoxarifado, const QDate& data,
                                              const TClientDataSet* itens, const QString& campoItem);

    // --- movement history of one lot in one warehouse (dates "dd/mm/yyyy";
    // operator one of =, <>, <, >, <=, >=)
    static QString SQLMovimentoMedicamento(const QString& item, const QString& almoxarifado, const QString& validade,
                                           const QString& lote, const QString& data, const QString& operador);
    static QString SQLMovimentoMaterial(const QString& item, const QString& almoxarifado, const QString& validade,
                                        const QString& lote, const QString& data, const QString& operador);

    // --- period sums (totals left in the connection data module)
    static void SomaEntradasMedicamento(const QString& item, const QString& almoxarifados, const QString& dataInicial,
                                        const QString& dataFinal, bool ajustes);
    static void SomaEntradasMaterial(const QString& item, const QString& almoxarifados, const QString& dataInicial,
                                     const QString& dataFinal, bool ajustes);
    static void SomaSaidasMedicamento(const QString& item, const QString& almoxarifados, const QString& dataInicial,
                                      const QString& dataFinal, bool ajustes);
    static void SomaSaidasMaterial(const QString& item, const QString& almoxarifados, const QString& dataInicial,
                                   const QString& dataFinal, bool ajustes);
    // Warehouse condition of the sums: "" / " and col = v" / " and col in (list)".
    static QString SQLFiltroCampo(const QString& coluna, const QString& valor);

    // --- prices
    // kind "Medicamento" or any other (materials). Fills the value totals and
    // rewrites "Help/Preco Medio.txt" in the program's folder.
    static void CalculaPrecoMedio(const QString& item, const QString& dataInicial, const QString& dataFinal,
                                  const QString& tipo);
    static void AtualizaValorImplantacao();
    // PRECO of MEDIC or MATERIAL from the VALOR of newly entered lines; in
    // the caller's transaction when given, else in one of its own.
    static void AtualizaPrecoItem(TCopiaDelta* cdsTemp, TClientDataSet* itens, const QString& tabela,
                                  const QString& campoCodigo, DbTransaction* transacao = nullptr);

    // --- checks while items are typed
    static bool ItemJaIncluido(TClientDataSet* dataSet, const QString& campoChave, const QString& tipo,
                               const QVariant& valor);
    // camposChave: item field, LOTE and VALID separated by ";"; validity "dd/mm/yyyy".
    static bool ItemLoteJaIncluido(TClientDataSet* dataSet, const QString& camposChave, const QVariant& item,
                                   const QString& lote, const QString& validade, const QString& tipo);
    static void AjustaMaiusculasLote(QLineEdit* edit);
};
