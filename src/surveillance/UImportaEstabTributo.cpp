/*
 * Copies one business unit from the municipal tax system into the local establishments table. Abre
 * shows the window and CarregaLista fills the work table timpestab with the units' codes and
 * names, from which the grid is fed. Typing searches the grid, the typed text being kept in the
 * window caption; Enter or a double click goes through ImportaAtual to ImportaEconomico. That
 * method first gathers everything from the tax system into a Unidade and only then writes it in a
 * local transaction, so a failed remote read leaves the local tables untouched. The work table is
 * emptied on closing and again on destruction.
 */
#include "UImportaEstabTributo.h"

#include "DataBinding.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UTributos_Insere.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

const QString TfrmImportaEstabTributo::TituloBase = QStringLiteral("Importa Estabelecimentos -");

namespace {

// Dereferences dmConexao unchecked, so callers need the data module alive; esvaziaLista tests it
// first because it also runs from the destructor.
DbConnection& conexao() { return dmConexao->SQLConexao; }

// Keeps the digits alone: "88.800-000" becomes "88800000". Callers cut the result afterwards, so
// punctuation does not use up the allowed length.
QString digitos(const QVariant& v) { return v.toString().remove(QRegularExpression(QStringLiteral("\\D"))); }
// Trims before cutting, so leading blanks do not take the place of real characters.
QString corta(const QVariant& v, int tamanho) { return v.toString().trimmed().left(tamanho); }
// Lets a missing text be stored as NULL rather than as an empty string.
QVariant ouNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// What the tax system gives of one unit, ready for ESTAB.
struct Unidade {
    // The neighbourhood and city are kept as names, since their local codes are looked up only
    // inside the write transaction.
    QString razao, fantasia, cnpj, ie, cpf, rg, rtec, reg, oexp, cpfres, ender, bairro, cidade, cep, uf;
    struct Atividade {
        QString descricao;
        bool principal;
    };
    // In the order of i_seq, which matters where several are marked as main.
    QList<Atividade> atividades;
};

// A name by its number in the tax system, else the name the unit carries.
QString nomeTributos(TOdbcConexao& c, const char* tabela, const char* chave, const QVariant& numero, const QVariant& proprio)
{
    // Zero counts as no number, like null. A number without a matching row, or whose name is null,
    // also falls through to the unit's own text.
    if (!numero.isNull() && numero.toLongLong() != 0) {
        // Table and key names are placed in the SQL text and must come from fixed literals, as
        // they do here; the number itself is bound.
        const QVariant n = c.Valor(QStringLiteral("select nome from bethadba.%1 where %2 = ?").arg(QLatin1String(tabela), QLatin1String(chave)),
                                   {numero.toLongLong()});
        if (!n.isNull()) return n.toString().trimmed();
    }
    return proprio.toString().trimmed();
}

} // namespace

TfrmImportaEstabTributo::TfrmImportaEstabTributo(QWidget* owner, std::shared_ptr<TConexaoTributos> conexao)
    : TfrmCustomBase(owner), m_conexao(std::move(conexao))
{
    setObjectName(QStringLiteral("frmImportaEstabTributo"));
    setWindowTitle(TituloBase);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window deletes itself once closed, so a pointer obtained from Abre must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    FormStyle = fsNormal;
    Position = poScreenCenter;
    resize(520, 420);
    cdsLista = new TClientDataSet(this, QStringLiteral("cdsLista"));
    cdsLista->CommandText = QStringLiteral("select codigo, nome from timpestab order by nome, codigo");
    dbgLista = componente<QTableView>(this, "dbgLista");
    dbgLista->setAccessibleName(QStringLiteral("Estabelecimentos do tributos"));
    dbgLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgLista->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgLista->horizontalHeader()->setStretchLastSection(true);
    // The grid shows the dataset's rows in their own order with no sorting in between, so a grid
    // row can serve directly as a dataset row in localiza and ImportaAtual.
    auto* m = new TDataSetModel(cdsLista, dbgLista);
    m->SetColumns({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {QStringLiteral("Código"), QStringLiteral("Nome")});
    dbgLista->setModel(m);
    connect(dbgLista, &QTableView::doubleClicked, this, [this] { ImportaAtual(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(dbgLista);
}

TfrmImportaEstabTributo* TfrmImportaEstabTributo::Abre(QWidget* dono, std::shared_ptr<TConexaoTributos> conexao,
                                                       std::function<void(qint64)> aoImportar)
{
    // The connection is shared, so it lives at least as long as this window even if the opener
    // lets go of it.
    auto* j = new TfrmImportaEstabTributo(dono, std::move(conexao));
    j->AoImportar = std::move(aoImportar);
    j->show();
    // On failure CarregaLista has already returned false, and the window is closed, which also
    // deletes it; the caller gets null.
    if (j->CarregaLista()) return j;
    j->close();
    return nullptr;
}

namespace {
// Searches the layout tree depth first for the layout that holds w directly, and gives w's
// position in indice. The result is null if w is not found or its layout is not a box, such as a
// grid.
QBoxLayout* caixaDe(QLayout* l, QWidget* w, int& indice)
{
    if (!l) return nullptr;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->widget() == w) {
            indice = i;
            return qobject_cast<QBoxLayout*>(l);
        }
        if (QBoxLayout* b = caixaDe(it->layout(), w, indice)) return b;
    }
    return nullptr;
}
} // namespace

void TfrmImportaEstabTributo::PoeAoLado(QWidget* referencia, QWidget* botao)
{
    int i = -1;
    // The button goes straight after the reference widget; when no box layout holds that widget,
    // nothing is inserted. The reference must have a parent widget.
    if (QBoxLayout* b = caixaDe(referencia->parentWidget()->layout(), referencia, i)) b->insertWidget(i + 1, botao);
}

TfrmImportaEstabTributo::~TfrmImportaEstabTributo()
{
    // An exception leaving a destructor would end the program, so a failed clean-up is swallowed.
    try {
        esvaziaLista();
    } catch (...) {
    }
}

// Nothing is edited in this window, so it never holds up a close.
bool TfrmImportaEstabTributo::SalvaPendencias(bool) { return true; }

void TfrmImportaEstabTributo::esvaziaLista()
{
    if (!dmConexao) return;
    // The dataset is closed before its rows are deleted beneath it.
    cdsLista->Close();
    conexao().execute(QStringLiteral("delete from timpestab"));
}

// The units with their names, in one transaction of the main database.
bool TfrmImportaEstabTributo::CarregaLista()
{
    TOdbcLinhas unidades;
    try {
        // The tax system is read completely before the local transaction starts, so a connection
        // failure leaves the previous work rows alone.
        if (!TTributos::Conecta(m_conexao->Odbc)) return false;
        TTributos::ConsultaTributos(m_conexao->Odbc,
                                    QStringLiteral("select e.i_economicos, p.nome from bethadba.economicos e, bethadba.pessoas p "
                                                   "where p.i_pessoas = e.i_pessoas"),
                                    {}, unidades);
    } catch (const std::exception& e) {
        // The driver's error text passes through SemSenha before it is shown to the user.
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro na tentativa de acessar o banco de dados, informe o seguinte texto ao suporte: ")
                               + QLatin1Char('\n') + TTributos::SemSenha(QString::fromUtf8(e.what())));
        return false;
    }
    auto tr = conexao().startTransaction();
    tr->execute(QStringLiteral("delete from timpestab"));
    {
        // The inner block ends the prepared statement's life before the transaction is committed.
        DbStatement insere(*tr, QStringLiteral("insert into timpestab (codigo, nome) values (?, ?)"));
        // Column positions are looked up once, by upper-case name, rather than for each unit.
        const int codigo = unidades.colunas.indexOf(QStringLiteral("I_ECONOMICOS")), nome = unidades.colunas.indexOf(QStringLiteral("NOME"));
        for (const QVariantList& u : unidades.linhas) {
            insere.bindAll({u.value(codigo).toLongLong(), corta(u.value(nome), 150)});
            insere.execute();
        }
    }
    tr->commit();
    // Reopened after the commit, so that the grid reads the rows just written.
    cdsLista->Close();
    cdsLista->Open();
    if (!cdsLista->IsEmpty()) dbgLista->selectRow(0);
    dbgLista->setFocus();
    return true;
}

void TfrmImportaEstabTributo::FormKeyPress(QObject* Sender, QChar& Key)
{
    if (Key == QLatin1Char('\r')) {
        // A handled key is cleared, here and below, so that it is not processed further.
        Key = QChar();
        ImportaAtual();
        return;
    }
    if (Key == QChar(27)) return;   // Esc closes (base form)
    QString titulo = windowTitle();
    if (Key == QLatin1Char('\b')) {
        // Backspace removes typed characters only and stops at the fixed part of the caption.
        if (titulo.size() > TituloBase.size()) titulo.chop(1);
    } else if (Key.isPrint()) {
        titulo += Key;
    } else {
        // Other control keys keep the base form's behaviour and leave the search text alone.
        TfrmCustomBase::FormKeyPress(Sender, Key);
        return;
    }
    Key = QChar();
    setWindowTitle(titulo);
    localiza();
}

// The text after the first "-" of the caption, at the start of a name, case ignored.
void TfrmImportaEstabTributo::localiza()
{
    // TituloBase ends in its only "-", so the rest is what was typed: "Importa Estabelecimentos
    // -pad" searches for "pad". A "-" typed by the user stays in the search, since the first one
    // is used.
    const QString t = windowTitle().mid(windowTitle().indexOf(QLatin1Char('-')) + 1);
    if (t.isEmpty() || !cdsLista->Active()) return;
    const int col = cdsLista->FieldByName(QStringLiteral("NOME"))->Index();
    // The list is ordered by name, so the first hit is the earliest in that order. Without a hit
    // the selection stays where it was.
    for (int i = 0; i < cdsLista->RecordCount(); ++i)
        if (cdsLista->RowValue(i, col).toString().startsWith(t, Qt::CaseInsensitive)) {
            dbgLista->selectRow(i);
            return;
        }
}

qint64 TfrmImportaEstabTributo::ImportaAtual()
{
    const QModelIndex i = dbgLista->currentIndex();
    if (!i.isValid() || !cdsLista->Active()) return -1;
    const qlonglong numero = cdsLista->RowValue(i.row(), cdsLista->FieldByName(QStringLiteral("CODIGO"))->Index()).toLongLong();
    const qint64 cod = ImportaEconomico(numero);
    // Closes only after a successful import; on failure the list stays open for another choice.
    if (cod > 0) close();
    return cod;
}

qint64 TfrmImportaEstabTributo::ImportaEconomico(qlonglong numero)
{
    TOdbcConexao& c = m_conexao->Odbc;
    Unidade u;
    try {
        if (!TTributos::Conecta(c)) return -1;
        // 1.
        TOdbcLinhas e;
        if (!TTributos::ConsultaTributos(c, QStringLiteral("select i_pessoas, i_ruas, i_bairros, i_cidades, uf, nome_rua, nome_bairro, "
                                                           "nome_cidade, complemento, numero, cep from bethadba.economicos where i_economicos = ?"),
                                         {numero}, e)) {
            TFuncaoGeral::Mensagem(TTributos::MsgEconomicoInvalido);
            return -1;
        }
        // Reads a column of the unit's single row, taken above by its number.
        const auto campo = [&e](const char* nome) { return e.Valor(0, QLatin1String(nome)); };
        // 3. The activities.
        TOdbcLinhas a;
        TTributos::ConsultaTributos(c, QStringLiteral("select * from bethadba.economicos_atividades where i_economicos = ? order by i_seq"),
                                    {numero}, a);
        for (int i = 0; i < a.Quantidade(); ++i)
            u.atividades << Unidade::Atividade{a.Valor(i, QStringLiteral("descricao_atividade")).toString().trimmed(),
                                               a.Valor(i, QStringLiteral("principal")).toString().trimmed() == QLatin1String("S")};
        // 4. The address.
        u.ender = nomeTributos(c, "ruas", "i_ruas", campo("i_ruas"), campo("nome_rua")) + QStringLiteral(", ")
            + campo("numero").toString().trimmed();
        const QString complemento = campo("complemento").toString().trimmed();
        if (!complemento.isEmpty()) u.ender += QLatin1Char('/') + complemento;
        // 5.
        u.bairro = nomeTributos(c, "bairros", "i_bairros", campo("i_bairros"), campo("nome_bairro"));
        u.cidade = nomeTributos(c, "cidades", "i_cidades", campo("i_cidades"), campo("nome_cidade"));
        u.cep = digitos(campo("cep")).left(8);
        u.uf = corta(campo("uf"), 2);
        // 6. The person.
        const qlonglong p = campo("i_pessoas").toLongLong();
        TOdbcLinhas pessoa;
        TTributos::ConsultaTributos(c, QStringLiteral("select nome, nome_fantasia, tipo_pessoa from bethadba.pessoas where i_pessoas = ?"),
                                    {p}, pessoa);
        u.razao = corta(pessoa.Valor(0, QStringLiteral("nome")), 100);
        u.fantasia = corta(pessoa.Valor(0, QStringLiteral("nome_fantasia")), 40);
        // 7. Its documents.
        const QString tipo = pessoa.Valor(0, QStringLiteral("tipo_pessoa")).toString().trimmed();
        TOdbcLinhas d;
        // "F" fills the RG and CPF, "J" the CNPJ and state registration; with any other kind the
        // documents stay empty and are stored as NULL.
        if (tipo == QLatin1String("F")
            && TTributos::ConsultaTributos(c, QStringLiteral("select rg, cpf from bethadba.pessoas_fisicas where i_pessoas = ?"), {p}, d)) {
            u.rg = corta(d.Valor(0, QStringLiteral("rg")), 10);
            u.cpf = digitos(d.Valor(0, QStringLiteral("cpf"))).left(11);
        } else if (tipo == QLatin1String("J")
                   && TTributos::ConsultaTributos(
                       c, QStringLiteral("select responsavel, cnpj, inscricao_estadual from bethadba.pessoas_juridicas where i_pessoas = ?"), {p},
                       d)) {
            u.cnpj = digitos(d.Valor(0, QStringLiteral("cnpj"))).left(14);
            u.ie = corta(d.Valor(0, QStringLiteral("inscricao_estadual")), 15);
            const qlonglong r = d.Valor(0, QStringLiteral("responsavel")).toLongLong();
            // The person responsible is optional. Their name may be found without a row in the
            // table of natural persons, and then only the name is filled.
            if (r > 0) {
                u.rtec = corta(c.Valor(QStringLiteral("select nome from bethadba.pessoas where i_pessoas = ?"), {r}), 40);
                TOdbcLinhas rf;
                if (TTributos::ConsultaTributos(
                        c, QStringLiteral("select rg, orgao_emis_rg, cpf from bethadba.pessoas_fisicas where i_pessoas = ?"), {r}, rf)) {
                    u.reg = corta(rf.Valor(0, QStringLiteral("rg")), 10);
                    u.oexp = corta(rf.Valor(0, QStringLiteral("orgao_emis_rg")), 10);
                    u.cpfres = digitos(rf.Valor(0, QStringLiteral("cpf"))).left(11);
                }
            }
        }
    } catch (const std::exception& ex) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro na tentativa de acessar o banco de dados, informe o seguinte texto ao suporte: ")
                               + QLatin1Char('\n') + TTributos::SemSenha(QString::fromUtf8(ex.what())));
        return -1;
    }
    // A unit without a name is refused here, before anything is written.
    if (u.razao.isEmpty()) {
        TFuncaoGeral::Mensagem(TTributos::MsgEconomicoInvalido);
        return -1;
    }

    // 2., 3. and 8.: the establishment with its activities in one transaction;
    // a code another workstation took meanwhile gives way to the next free one.
    qint64 primeiro = -1;
    // Each attempt uses a new transaction and works out all codes again, as the earlier ones may
    // be taken. Up to ten attempts are made: a unique violation on the first nine repeats the
    // loop, one on the tenth is reported.
    for (int tentativa = 1;; ++tentativa) {
        try {
            auto tr = conexao().startTransaction();
            // Takes the highest code below 100000000 plus one: after 57 comes 58, and an empty
            // table gives 1. Codes from that limit up do not influence the numbering.
            const qint64 cod = tr->selectValue(QStringLiteral("select coalesce(max(cod), 0) + 1 from estab where cod < 100000000")).toLongLong();
            // Remembers the code of the first attempt, for the message after the commit.
            if (primeiro < 0) primeiro = cod;
            // Remains 0 when no activity is marked as main; if several are, the last one wins.
            QVariant atip = 0;
            QList<qint64> secundarias;
            for (const Unidade::Atividade& at : u.atividades) {
                QVariant codigo = tr->selectValue(QStringLiteral("select first 1 codigo from atiestab where descr = ? order by codigo"),
                                                  {at.descricao});
                // No row means the activity is new here, so it is registered within the same
                // transaction and disappears with it if the import fails.
                if (!codigo.isValid()) {
                    codigo = tr->selectValue(QStringLiteral("select coalesce(max(codigo), 0) + 1 from atiestab"));
                    tr->execute(QStringLiteral("insert into atiestab (codigo, descr) values (?, ?)"), {codigo, at.descricao.left(300)});
                }
                if (at.principal) atip = codigo;
                else if (!secundarias.contains(codigo.toLongLong())) secundarias << codigo.toLongLong();
            }
            // Unlike an activity, an unknown neighbourhood or city is not created; the
            // establishment is saved with that field NULL.
            const QVariant bairro = u.bairro.isEmpty() ? QVariant()
                                                       : tr->selectValue(QStringLiteral("select first 1 codi_bairros from bairros "
                                                                                        "where upper(nome_bairros) = upper(?) order by codi_bairros"),
                                                                         {u.bairro});
            // City names repeat between states, so one in the unit's state comes first. If none
            // is, the lowest code with that name is still accepted.
            const QVariant cidade =
                u.cidade.isEmpty() ? QVariant()
                                   : tr->selectValue(QStringLiteral("select first 1 codi_cidades from cidades where upper(nome_cidades) = upper(?) "
                                                                    "order by case when sigla_uefe = ? then 0 else 1 end, codi_cidades"),
                                                     {u.cidade, u.uf});
            tr->execute(QStringLiteral("insert into estab (cod, economico, atip, ender, bairro, cidade, cep, uf, razao, nfantasia, rg, cpf, "
                                       "cnpj, ie, rtec, reg, oexp, cpfres, ativo) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {cod, numero, atip, corta(u.ender, 100), bairro.isValid() ? bairro : QVariant(),
                         cidade.isValid() ? cidade : QVariant(), ouNulo(u.cep), ouNulo(u.uf), u.razao, ouNulo(u.fantasia), ouNulo(u.rg),
                         ouNulo(u.cpf), ouNulo(u.cnpj), ouNulo(u.ie), ouNulo(u.rtec), ouNulo(u.reg), ouNulo(u.oexp), ouNulo(u.cpfres),
                         QStringLiteral("S")});
            for (qint64 s : secundarias)
                if (s != atip.toLongLong())
                    tr->execute(QStringLiteral("insert into atisec (codestab, codati) values (?, ?)"), {cod, s});
            tr->commit();
            // Reported only after the commit, when the new code is certain: if 120 was taken and
            // 121 stored, the message names both.
            if (cod != primeiro)
                TFuncaoGeral::Mensagem(QStringLiteral("O código ") + QString::number(primeiro)
                                       + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                                       + QString::number(cod) + QLatin1Char('.'));
            // Told after the commit, so the receiver can already read the new establishment.
            if (AoImportar) AoImportar(cod);
            return cod;
        } catch (const DbError& e) {
            // Any other database error, or the tenth collision, ends the import with a message and
            // -1.
            if (e.isUniqueViolation() && tentativa < 10) continue;
            TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu uma falha ao importar o estabelecimento.\r\nMensagem: ")
                                   + ErroBanco::Mensagem(e, QStringLiteral("Importação de estabelecimento")));
            return -1;
        }
    }
}

void TfrmImportaEstabTributo::FormClose(QObject* Sender, TCloseAction& Action)
{
    // The base form handles the close first; the work rows are dropped whatever Action it leaves.
    TfrmCustomBase::FormClose(Sender, Action);
    esvaziaLista();
}
