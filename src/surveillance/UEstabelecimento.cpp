/*
 * Runs the establishment register window: one ESTAB row plus its lists of activities, contacts,
 * vehicles, transport licences and certificates, along with read-only lists of licences, processes
 * and visits. The constructor creates the datasets before the grids that show them; eventFilter
 * then routes focus and key events to the field checks and searches. Moving to another code makes
 * AposMover call CarregaDetalhes, which reopens the lists for that code. Add and remove buttons
 * change the datasets in memory, and nothing reaches the database until SalvaPendencias validates
 * and Aplica hands the changed datasets over together. New rows carry the code on screen, so
 * trocaCodigo rewrites them if that code turns out to be taken.
 */
#include "UEstabelecimento.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UChaveLivre.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UImportaEstabTributo.h"
#include "UPesqEstabelec.h"
#include "UTributos_Insere.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"
#include "URecebeEstabelecimento.h"
#include "UValidadorMaiusculas.h"
#include "UVigilancia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmEstabelecimento);

namespace {
// Table and key are named once because the test for a taken code and the request for the next free
// one must speak of the same column.
const QString kTabela = QStringLiteral("ESTAB");
const QString kChave = QStringLiteral("COD");
const QString kDesativado = QStringLiteral("O estabelecimento está desativado.\rVerifique a data de fim das atividades.");

// Contacts taken out for editing ("Ret") or removed stay out of the list.
class TFiltroContato : public QSortFilterProxyModel {
public:
    TFiltroContato(TClientDataSet* ds, QObject* pai) : QSortFilterProxyModel(pai), m_ds(ds) {}
    // Runs the filter again over the rows. The contact methods call it after changing STATUS or
    // deleting, and CarregaDetalhes after reopening the list.
    void Atualiza() { invalidateFilter(); }

protected:
    // STATUS comes from the query as three blanks, so a contact just read is shown, as are "Ins"
    // and "Alt" rows; "Ret" and "Exc" are hidden. The row number can go straight to RowValue
    // because the source model lists the dataset itself.
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        // Until the dataset is open there is no STATUS to read, and then no row is filtered out.
        const TField* f = m_ds->Active() ? m_ds->FindField(QStringLiteral("STATUS")) : nullptr;
        if (!f) return true;
        const QString s = m_ds->RowValue(linha, f->Index()).toString();
        return s != QLatin1String("Ret") && s != QLatin1String("Exc");
    }

private:
    TClientDataSet* m_ds;
};

// Builds a read-only grid that selects one whole row at a time, with its model owned by the grid.
// When a filter is given, it stands between the grid and the model, so the grid's row numbers stop
// matching the dataset's and have to go through linhaAtual.
QTableView* grade(QWidget* pai, const char* nome, TClientDataSet* ds, const QStringList& campos, const QStringList& titulos,
                  QSortFilterProxyModel* filtro = nullptr)
{
    auto* g = componente<QTableView>(pai, nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    auto* m = new TDataSetModel(ds, g);
    m->SetColumns(campos, titulos);
    if (filtro) {
        // The filter was created with another parent. Handing it to the grid ties its life to the
        // grid that uses it.
        filtro->setParent(g);
        filtro->setSourceModel(m);
        g->setModel(filtro);
    } else {
        g->setModel(m);
    }
    return g;
}

QLineEdit* campo(QWidget* pai, const char* nome, int tamanho = 0)
{
    auto* e = componente<QLineEdit>(pai, nome);
    // A size of 0 leaves the box at Qt's own default limit instead of setting a length of zero,
    // which would accept no text.
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
}

QLineEdit* exibicao(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    // Without focus the box is skipped by Tab, so the keyboard goes through the boxes that can be
    // typed in.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLineEdit* campoData(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setMaximumWidth(100);
    DataBinding::setEditMask(e, TField::MascaraData);
    return e;
}

QToolButton* botaoBusca(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = botao<QToolButton>(pai, nome, QLatin1String(texto));
    // A button that takes no focus on a click leaves it in the code box, so the click by itself
    // does not set off that box's exit check before the search opens.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Caption and control on the next line of a grid.
void linha(QGridLayout* g, int l, int c, const QString& titulo, QWidget* w, int span = 1)
{
    // The label takes column c and the control c + 1, so two pairs on one line use columns 0 to 3.
    // A span of 3 stretches the control from column 1 to 3, as for the notes.
    g->addWidget(rotulo(titulo, w, w->parentWidget()), l, c);
    g->addWidget(w, l, c + 1, 1, span);
}

QHBoxLayout* juntos(std::initializer_list<QWidget*> ws)
{
    auto* h = new QHBoxLayout;
    for (QWidget* w : ws) h->addWidget(w);
    return h;
}

// The session's date comes first, so records entered under another working date carry that date;
// the computer's clock serves when no valid session date exists.
QDate dataSessao() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }

qint64 usuario() { return dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0; }

QVariant dataDe(const QLineEdit* e)
{
    // Text that is no date becomes an empty variant, so callers can pass the result to SetValue
    // without a test of their own.
    const QDate d = TFuncaoGeral::TextoParaData(e->text());
    return d.isValid() ? QVariant(d) : QVariant();
}

// The message of the first table that holds the establishment; a table or
// column this database does not have yet holds nothing.
QString primeiroUso(std::initializer_list<std::pair<const char*, const char*>> usos, qint64 codigo)
{
    // The queries run in the order given and stop at the first hit, so the order decides which
    // message the user sees. Each query selects the constant 1, which makes a valid result mean
    // that a row exists.
    for (const auto& [sql, mensagem] : usos) {
        try {
            if (dmConexao->SQLConexao.selectValue(QLatin1String(sql), {codigo}).isValid()) return QString::fromUtf8(mensagem);
        } catch (const DbError& e) {
            // In Firebird -204 covers an unknown table and -206 an unknown column. Other errors go
            // up, because treating them as "not used" would let a deletion through without the
            // check having been made.
            if (e.sqlCode() != -204 && e.sqlCode() != -206) throw;
        }
    }
    return QString();
}
} // namespace

// The order of construction matters: datasets first, since the grids take them, then the pages,
// then the bindings, and last the signals. The selection signals need the grids' models in place,
// because setting a model on a view gives it a new selection model.
TfrmEstabelecimento::TfrmEstabelecimento(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsEstab"), QStringLiteral("COD"), QStringLiteral("RAZAO"))
{
    setObjectName(QStringLiteral("frmEstabelecimento"));
    setWindowTitle(QStringLiteral("Cadastro de Estabelecimentos"));
    cdsEstab = cdsCadastro;
    // A municipality's register: the record shown is read by its code, and
    // so are its neighbours, in code order.
    cdsEstab->SetKeyedNavigation(QStringLiteral("ESTAB"), QStringLiteral("COD"));
    // Shared by the lists that have no failure of their own to tell apart; it notes that a write
    // was refused.
    const auto anotaErro = [this](TClientDataSet&, const DbError&, TUpdateKind, const TDeltaRecord&) { m_erroGravacao = true; };
    // A refused insert whose code is already taken is kept apart from other failures, because
    // Aplica can answer it with a new code. The flag set here is the one Aplica passes to
    // AplicaComChaveLivre.
    cdsEstab->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            m_erroGravacao = true;
    };
    // An establishment deleted takes its own lists along in the same transaction.
    cdsEstab->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& d, bool&) {
        // Clears the key mark from the whole row and then sets it on COD alone, so that a row is
        // identified by its code and not by columns the user may have changed.
        for (const auto& f : ds.Fields()) f->InKey = false;
        TField* chave = ds.FieldByName(kChave);
        chave->InKey = true;
        // Inserts and updates need the key marks above but have no dependent rows to remove, so
        // they leave here.
        if (d.Kind != TUpdateKind::ukDelete) return;
        // The code comes from the old values, which is where a deleted row's data is. Using the
        // transaction received keeps the removal of the lists and of the establishment together:
        // if one fails, both are undone.
        Vigilancia::ExcluiDependentesEstab(tr, d.OldValues.value(chave->Index()));
    };
    // Creates a list dataset with its query, the table it writes to and the columns that identify
    // a row. The "?" in the queries receives the establishment code from abreLista. An empty table
    // name marks a list that is shown but not written.
    auto lista = [this, anotaErro](const char* nome, const QString& sql, const QStringList& chave, const QString& tabela) {
        auto* ds = new TClientDataSet(this, QLatin1String(nome));
        ds->CommandText = sql;
        // Most of these queries join other tables for names and plates, so the table to be written
        // has to be named explicitly.
        if (!tabela.isEmpty()) ds->UpdateTableName = tabela;
        // The key list is captured by value because this runs when updates are applied, long after
        // the constructor has ended.
        ds->BeforeUpdateRecord = [chave](TClientDataSet& d, DbTransaction&, const TDeltaRecord&, bool&) {
            for (const auto& f : d.Fields()) f->InKey = chave.contains(f->FieldName, Qt::CaseInsensitive);
        };
        ds->OnReconcileError = anotaErro;
        return ds;
    };
    const QStringList cod{QStringLiteral("COD")};
    // ATISEC rows are identified by establishment and activity together, so the same activity may
    // belong to many establishments but once to each.
    cdsAtiSec = lista("cdsAtiSec",
                      QStringLiteral("SELECT ASE.CODATI, ASE.CODESTAB, AE.DESCR FROM ATISEC ASE JOIN ATIESTAB AE ON AE.CODIGO = "
                                     "ASE.CODATI WHERE ASE.CODESTAB = ? ORDER BY AE.DESCR"),
                      {QStringLiteral("CODESTAB"), QStringLiteral("CODATI")}, QStringLiteral("ATISEC"));
    // STATUS is not a column of CONTATO; the query adds it blank so the window can mark what
    // happened to a row. "Ins" is a contact added here, "Alt" one changed, and "Ret" one taken to
    // the entry boxes. The cast to three characters leaves room for those marks.
    cdsContato = lista("cdsContato",
                       QStringLiteral("select c.COD, c.ESTAB_COD, c.NOME, c.CPF, c.RG, c.FONE, c.CELULAR, c.EMAIL, c.OBSV, "
                                      "c.USUARIO_COD, c.DTCAD, c.RESPONS, cast('   ' as char(3)) as STATUS "
                                      "from CONTATO c where c.ESTAB_COD = ? order by c.NOME"),
                       cod, QStringLiteral("CONTATO"));
    cdsVeiculo = lista("cdsVeiculo",
                       QStringLiteral("select ev.COD, ev.ESTAB_COD, ev.VEICULO_COD, ev.DATA, ev.USUARIO_COD, v.DESCRICAO, v.PLACA "
                                      "from ESTAB_VEICULO ev join VEICULOS v on v.COD = ev.VEICULO_COD "
                                      "where ev.ESTAB_COD = ? order by ev.COD"),
                       cod, QStringLiteral("ESTAB_VEICULO"));
    cdsLicenca = lista("cdsLicenca",
                       QStringLiteral("select l.COD, l.ESTAB_VEICULO_COD, l.ANO, l.NUMERO, l.DTEMISSAO, l.DTVALIDADE, "
                                      "l.USUARIO_COD, ev.VEICULO_COD, v.DESCRICAO, v.PLACA from VSALVARA_VEICULO l "
                                      "join ESTAB_VEICULO ev on ev.COD = l.ESTAB_VEICULO_COD join VEICULOS v on v.COD = "
                                      "ev.VEICULO_COD where ev.ESTAB_COD = ? order by l.ANO, l.NUMERO"),
                       cod, QStringLiteral("VSALVARA_VEICULO"));
    // Replaces the handler given by lista. A unique violation on an insert means that the number
    // was taken by someone else, which the user can solve by typing another, so it gets its own
    // flag and its own message in Aplica.
    cdsLicenca->OnReconcileError = [this](TClientDataSet&, const DbError& e, TUpdateKind k, const TDeltaRecord&) {
        if (k == TUpdateKind::ukInsert && e.isUniqueViolation())
            m_licencaRepetida = true;
        else
            m_erroGravacao = true;
    };
    // Pest control and fire brigade certificates share the table ESTAB_PRAGA. TIPO separates them,
    // 'P' here and 'B' in the next list, so a row added with the wrong letter would show up in the
    // other list after reloading.
    cdsPraga = lista("cdsPraga",
                     QStringLiteral("select p.COD, p.ESTAB_COD, p.TIPO, p.FORNEC_COD, p.OBSV, p.DTEMISS, p.DTVALID, "
                                    "p.USUARIO_COD, f.NOME_FORNECEDORES from ESTAB_PRAGA p join FORNECEDORES f on "
                                    "f.CODI_FORNECEDORES = p.FORNEC_COD where p.ESTAB_COD = ? and p.TIPO = 'P' order by p.DTEMISS"),
                     cod, QStringLiteral("ESTAB_PRAGA"));
    // The grid's text is the first 80 characters (a cast of the whole
    // text would refuse a longer one).
    cdsBombeiro = lista("cdsBombeiro",
                        QStringLiteral("select p.COD, p.ESTAB_COD, p.TIPO, p.OBSV, p.DTEMISS, p.DTVALID, p.USUARIO_COD, "
                                       "Cast(substring(p.obsv from 1 for 80) as Varchar(80)) as ObsvGrid from ESTAB_PRAGA p "
                                       "where p.ESTAB_COD = ? and p.TIPO = 'B' order by p.DTEMISS"),
                        cod, QStringLiteral("ESTAB_PRAGA"));
    cdsAlvaras = lista("cdsAlvaras",
                       QStringLiteral("select a.CODIGO, a.DTHEM, a.DTVAL, a.MODELO, a.RETIRADOR, case when exists (select 1 from "
                                      "VSCANCELAALVARA c where c.CODALVARA = a.CODIGO) then 'CANCELADO' else '' end as STATUS "
                                      "from EMALVARA a where a.ESTAB = ? order by a.DTHEM"),
                       {}, QString());
    // Processes are reached through the establishment's visits: VSPROCESSO2 links a process to a
    // visit and the visit names the establishment.
    cdsProcessos = lista("cdsProcessos",
                         QStringLiteral("select p.ANO, p.NUMERO, p.OBSV, p.DTINIC, t.NOME from VSPROCESSO p join VSPROCESSO2 p2 on "
                                        "p2.ANO = p.ANO and p2.NUMERO = p.NUMERO join VSVISITA v on v.COD = p2.VISITA_COD "
                                        "left join TAB_NOME t on t.SEQ = p.STATUS where v.ESTAB_COD = ? order by p.ANO, p.NUMERO"),
                         {}, QString());
    // The five EXISTS tests turn the visit's follow-up rows into S or N columns without
    // multiplying the visits by them. The left joins keep visits that have no process, type or
    // inspector.
    cdsVisitas = lista("cdsVisitas",
                       QStringLiteral(
                           "select v.COD, p2.NUMERO, p2.ANO, v.TIPO_COD, t.NOME as TIPO, v.FISCAL_COD, f.NOME as FISCAL, v.DATA, "
                           "v.HORA, v.DOCTO, v.OBSV, "
                           "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'INF') then 'S' else 'N' end as INFRACAO, "
                           "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'ADV') then 'S' else 'N' end as ADVERTENCIA, "
                           "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'INT') then 'S' else 'N' end as INTERDICAO, "
                           "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'MUL') then 'S' else 'N' end as MULTA, "
                           "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'APR') then 'S' else 'N' end as APREENSAO "
                           "from VSVISITA v left join VSPROCESSO2 p2 on p2.VISITA_COD = v.COD left join TAB_NOME t on t.SEQ = "
                           "v.TIPO_COD left join FUNCIONARIOS f on f.COD = v.FISCAL_COD where v.ESTAB_COD = ? order by v.COD"),
                       {}, QString());
    cdsNatureza = lista("cdsNatureza", QStringLiteral("select *  from natureza_juridica"), {}, QString());
    for (TClientDataSet* ds : {cdsAlvaras, cdsProcessos, cdsVisitas, cdsNatureza}) ds->Tag = 0;

    // The base window's name box becomes the company name box. Both pointers lead to the same
    // widget, so what the base class does to dbedtNome happens to dbedtRazao too.
    dbedtRazao = dbedtNome;
    dbedtRazao->setObjectName(QStringLiteral("dbedtRazao"));
    dbedtRazao->setMaxLength(100);
    lblNome->setText(QStringLiteral("Razão Social:"));
    dbedtDtUr = exibicao(this, "dbedtDtUr");
    dbedtDtUr->setMaximumWidth(100);
    gradeCampos->addWidget(rotulo(QStringLiteral("Dt.Cadastro:"), dbedtDtUr, this, QStringLiteral("lblDtUr")), 0, 2);
    gradeCampos->addWidget(dbedtDtUr, 0, 3);

    pgcEstab = componente<QTabWidget>(this, "pgcEstab");
    gradeCampos->addWidget(pgcEstab, 2, 0, 1, 4);

    // Page "Cadastro / Adicionais".
    auto* pgCadastro = new QWidget;
    pgcEstab->addTab(pgCadastro, QStringLiteral("Cadastro / Adicionais"));
    auto* grpCadastro = new QGroupBox(QStringLiteral(" Cadastro "), pgCadastro);
    auto* gc = new QGridLayout(grpCadastro);
    dbedtNCad = campo(grpCadastro, "dbedtNCad", 15);
    dbedtCNPJ = campo(grpCadastro, "dbedtCNPJ", 14);
    dbedtCPF = campo(grpCadastro, "dbedtCPF", 11);
    dbedtRG = campo(grpCadastro, "dbedtRG", 10);
    dbedtIE = campo(grpCadastro, "dbedtIE", 15);
    dbedtIM = campo(grpCadastro, "dbedtIM", 20);
    dbedtEconomico = campo(grpCadastro, "dbedtEconomico");
    Vigilancia::SoDigitos(dbedtEconomico, 9);
    dbedtFantasia = campo(grpCadastro, "dbedtFantasia", 40);
    dblcbNatureza = componente<QComboBox>(grpCadastro, "dblcbNatureza");
    dblcbNatureza->setMaxVisibleItems(15);
    dbchkAtivo = botao<QCheckBox>(grpCadastro, "dbchkAtivo", QStringLiteral("Ativo"));
    dbedtBairro = campo(grpCadastro, "dbedtBairro");
    Vigilancia::SoDigitos(dbedtBairro, 12);
    edtNomeBairro = exibicao(grpCadastro, "edtNomeBairro");
    spbtnPesqBairro = botaoBusca(grpCadastro, "spbtnPesqBairro", "...");
    spbtnCriaBairro = botaoBusca(grpCadastro, "spbtnCriaBairro", "+");
    dbedtLograd = campo(grpCadastro, "dbedtLograd");
    Vigilancia::SoDigitos(dbedtLograd, 12);
    edtNomeLograd = exibicao(grpCadastro, "edtNomeLograd");
    spbtnPesqLograd = botaoBusca(grpCadastro, "spbtnPesqLograd", "...");
    spbtnCriaLograd = botaoBusca(grpCadastro, "spbtnCriaLograd", "+");
    dbedtNum = campo(grpCadastro, "dbedtNum", 7);
    dbedtSala = campo(grpCadastro, "dbedtSala", 50);
    dbedtCEP = campo(grpCadastro, "dbedtCEP", 8);
    dbedtUF = campo(grpCadastro, "dbedtUF", 2);
    dbedtInscrImob = campo(grpCadastro, "dbedtInscrImob", 19);
    Vigilancia::SoDigitos(dbedtInscrImob, 19);
    linha(gc, 0, 0, QStringLiteral("Cadastro Nº:"), dbedtNCad);
    linha(gc, 0, 2, QStringLiteral("CNPJ:"), dbedtCNPJ);
    linha(gc, 1, 0, QStringLiteral("CPF:"), dbedtCPF);
    linha(gc, 1, 2, QStringLiteral("RG:"), dbedtRG);
    linha(gc, 2, 0, QStringLiteral("Inscrição Estadual:"), dbedtIE);
    linha(gc, 2, 2, QStringLiteral("Inscrição Municipal:"), dbedtIM);
    linha(gc, 3, 0, QStringLiteral("Nome Fantasia:"), dbedtFantasia);
    linha(gc, 3, 2, QStringLiteral("Econômico:"), dbedtEconomico);
    linha(gc, 4, 0, QStringLiteral("Natureza Jurídica:"), dblcbNatureza, 3);
    gc->addWidget(rotulo(QStringLiteral("Bairro:"), dbedtBairro, grpCadastro), 5, 0);
    gc->addLayout(juntos({dbedtBairro, spbtnPesqBairro, spbtnCriaBairro, edtNomeBairro}), 5, 1, 1, 3);
    gc->addWidget(rotulo(QStringLiteral("Logradouro:"), dbedtLograd, grpCadastro), 6, 0);
    gc->addLayout(juntos({dbedtLograd, spbtnPesqLograd, spbtnCriaLograd, edtNomeLograd}), 6, 1, 1, 3);
    linha(gc, 7, 0, QStringLiteral("Número:"), dbedtNum);
    linha(gc, 7, 2, QStringLiteral("Complemento:"), dbedtSala);
    linha(gc, 8, 0, QStringLiteral("CEP:"), dbedtCEP);
    linha(gc, 8, 2, QStringLiteral("UF:"), dbedtUF);
    linha(gc, 9, 0, QStringLiteral("Inscr. Imobiliária:"), dbedtInscrImob);
    gc->addWidget(dbchkAtivo, 9, 3);
    auto* grpAdicionais = new QGroupBox(QStringLiteral(" Adicionais "), pgCadastro);
    auto* ga = new QGridLayout(grpAdicionais);
    dbedtRTec = campo(grpAdicionais, "dbedtRTec", 40);
    dbedtReg = campo(grpAdicionais, "dbedtReg", 10);
    dbedtOExp = campo(grpAdicionais, "dbedtOExp", 10);
    dbedtCPFRes = campo(grpAdicionais, "dbedtCPFRes", 11);
    // This box holds bare digits, without the mask used for dbedtCPF, and for that reason its exit
    // check reads the text directly.
    Vigilancia::SoDigitos(dbedtCPFRes, 11);
    dbedtFone = campo(grpAdicionais, "dbedtFone", 30);
    dbedtEscr = campo(grpAdicionais, "dbedtEscr", 40);
    dbedtEndere = campo(grpAdicionais, "dbedtEndere", 50);
    dbedtResp = campo(grpAdicionais, "dbedtResp", 40);
    dbmmObs = componente<QPlainTextEdit>(grpAdicionais, "dbmmObs");
    dbmmObs->setTabChangesFocus(true);
    linha(ga, 0, 0, QStringLiteral("Respons. Técnico:"), dbedtRTec);
    linha(ga, 0, 2, QStringLiteral("Registro:"), dbedtReg);
    linha(ga, 1, 0, QStringLiteral("Órgão Exped.:"), dbedtOExp);
    linha(ga, 1, 2, QStringLiteral("CPF:"), dbedtCPFRes);
    linha(ga, 2, 0, QStringLiteral("Escritório Contábil:"), dbedtEscr);
    linha(ga, 2, 2, QStringLiteral("Endereço:"), dbedtEndere);
    linha(ga, 3, 0, QStringLiteral("Fone:"), dbedtFone);
    linha(ga, 3, 2, QStringLiteral("Responsável:"), dbedtResp);
    linha(ga, 4, 0, QStringLiteral("Observações:"), dbmmObs, 3);
    auto* lc = new QVBoxLayout(pgCadastro);
    lc->addWidget(grpCadastro);
    lc->addWidget(grpAdicionais);

    // Page "Atividades / Contatos".
    auto* pgAtiv = new QWidget;
    pgcEstab->addTab(pgAtiv, QStringLiteral("Atividades / Contatos"));
    auto* grpPrincipal = new QGroupBox(QStringLiteral(" Atividade Principal "), pgAtiv);
    auto* gp = new QGridLayout(grpPrincipal);
    dbedtAtip = campo(grpPrincipal, "dbedtAtip");
    Vigilancia::SoDigitos(dbedtAtip, 9);
    edtNomeAtip = exibicao(grpPrincipal, "edtNomeAtip");
    spbtnPesqAtip = botaoBusca(grpPrincipal, "spbtnPesqAtip", "...");
    spbtnCriaAtip = botaoBusca(grpPrincipal, "spbtnCriaAtip", "+");
    dbedtDtIni = campoData(grpPrincipal, "dbedtDtIni");
    dbedtDtFim = campoData(grpPrincipal, "dbedtDtFim");
    dbedtHorario = campo(grpPrincipal, "dbedtHorario", 90);
    gp->addWidget(rotulo(QStringLiteral("Atividade Principal:"), dbedtAtip, grpPrincipal), 0, 0);
    gp->addLayout(juntos({dbedtAtip, spbtnPesqAtip, spbtnCriaAtip, edtNomeAtip}), 0, 1, 1, 3);
    linha(gp, 1, 0, QStringLiteral("Dt.Inicio Atividades:"), dbedtDtIni);
    linha(gp, 1, 2, QStringLiteral("Dt Fim Atividades:"), dbedtDtFim);
    linha(gp, 2, 0, QStringLiteral("Horário Funcionam.:"), dbedtHorario, 3);
    auto* grpAtiSec = new QGroupBox(QStringLiteral("Atividades Secundárias"), pgAtiv);
    auto* gs = new QGridLayout(grpAtiSec);
    edtCodAtiSec = campo(grpAtiSec, "edtCodAtiSec");
    // Nine digits fit the int that the add button reads from this box: 999999999 is below
    // 2147483647.
    Vigilancia::SoDigitos(edtCodAtiSec, 9);
    edtNomeAtiSec = exibicao(grpAtiSec, "edtNomeAtiSec");
    spbtnPesqAtiSec = botaoBusca(grpAtiSec, "spbtnPesqAtiSec", "...");
    spbtnCriaAtiSec = botaoBusca(grpAtiSec, "spbtnCriaAtiSec", "+");
    btnAdicionaAtiSec = botao<QPushButton>(grpAtiSec, "btnAdicionaAtiSec", QStringLiteral("+ Item"));
    btnRemoveAtiSec = botao<QPushButton>(grpAtiSec, "btnRemoveAtiSec", QStringLiteral("- Item"));
    dbgAtiSec = grade(grpAtiSec, "dbgAtiSec", cdsAtiSec, {QStringLiteral("CODATI"), QStringLiteral("DESCR")},
                      {QStringLiteral("Código"), QStringLiteral("Descrição")});
    gs->addWidget(rotulo(QStringLiteral("Atividade:"), edtCodAtiSec, grpAtiSec), 0, 0);
    gs->addLayout(juntos({edtCodAtiSec, spbtnPesqAtiSec, spbtnCriaAtiSec, edtNomeAtiSec, btnAdicionaAtiSec, btnRemoveAtiSec}), 0, 1);
    gs->addWidget(dbgAtiSec, 1, 0, 1, 2);
    auto* grpContato = new QGroupBox(QStringLiteral("Contatos"), pgAtiv);
    auto* gct = new QGridLayout(grpContato);
    edtNomeContato = campo(grpContato, "edtNomeContato", 100);
    edtRGContato = campo(grpContato, "edtRGContato", 15);
    edtCPFContato = campo(grpContato, "edtCPFContato", 11);
    Vigilancia::SoDigitos(edtCPFContato, 11);
    edtFoneContato = campo(grpContato, "edtFoneContato", 30);
    chkResponsavel = botao<QCheckBox>(grpContato, "chkResponsavel", QStringLiteral("Responsável no Estab."));
    btnAdicionaContato = botao<QPushButton>(grpContato, "btnAdicionaContato", QStringLiteral("+ Contato"));
    btnRemoveContato = botao<QPushButton>(grpContato, "btnRemoveContato", QStringLiteral("- Contato"));
    // The field keeps the filter under its base type and later code casts it back with
    // static_cast, so whatever is stored here must stay a TFiltroContato.
    m_filtroContato = new TFiltroContato(cdsContato, this);
    dbgContato = grade(grpContato, "dbgContato", cdsContato,
                       {QStringLiteral("RESPONS"), QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("RG")},
                       {QStringLiteral("Resp"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("RG")},
                       m_filtroContato);
    dbedtCPFContatoGrid = exibicao(grpContato, "dbedtCPFContatoGrid");
    dbedtFoneContatoGrid = exibicao(grpContato, "dbedtFoneContatoGrid");
    linha(gct, 0, 0, QStringLiteral("Nome"), edtNomeContato, 3);
    linha(gct, 1, 0, QStringLiteral("RG"), edtRGContato);
    linha(gct, 1, 2, QStringLiteral("CPF"), edtCPFContato);
    linha(gct, 2, 0, QStringLiteral("Fone"), edtFoneContato);
    gct->addLayout(juntos({chkResponsavel, btnAdicionaContato, btnRemoveContato}), 2, 2, 1, 2);
    gct->addWidget(dbgContato, 3, 0, 1, 4);
    linha(gct, 4, 0, QStringLiteral("CPF:"), dbedtCPFContatoGrid);
    linha(gct, 4, 2, QStringLiteral("Fone:"), dbedtFoneContatoGrid);
    auto* la = new QVBoxLayout(pgAtiv);
    la->addWidget(grpPrincipal);
    auto* lh = new QHBoxLayout;
    lh->addWidget(grpAtiSec);
    lh->addWidget(grpContato);
    la->addLayout(lh);

    // Page "Visitas / Alvarás / Processos".
    auto* pgVisitas = new QWidget;
    pgcEstab->addTab(pgVisitas, QStringLiteral("Visitas / Alvarás / Processos"));
    btnIncluirVisita = botao<QPushButton>(pgVisitas, "btnIncluirVisita", QStringLiteral("Incluir Visita"));
    btnEmitirAlvara = botao<QPushButton>(pgVisitas, "btnEmitirAlvara", QStringLiteral("Emitir Alvará"));
    btnIncluirProcesso = botao<QPushButton>(pgVisitas, "btnIncluirProcesso", QStringLiteral("Incluir Processo"));
    dbgAlvaras = grade(pgVisitas, "dbgAlvaras", cdsAlvaras,
                       {QStringLiteral("DTHEM"), QStringLiteral("DTVAL"), QStringLiteral("RETIRADOR"), QStringLiteral("STATUS")},
                       {QStringLiteral("Emissao"), QStringLiteral("Validade"), QStringLiteral("Retirador"), QStringLiteral("Cancelado")});
    dbedtModelo = exibicao(pgVisitas, "dbedtModelo");
    dbgVisitas = grade(pgVisitas, "dbgVisitas", cdsVisitas,
                       {QStringLiteral("NUMERO"), QStringLiteral("ANO"), QStringLiteral("TIPO"), QStringLiteral("FISCAL"),
                        QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("DOCTO"), QStringLiteral("INFRACAO"),
                        QStringLiteral("ADVERTENCIA"), QStringLiteral("INTERDICAO"), QStringLiteral("MULTA"), QStringLiteral("APREENSAO")},
                       {QStringLiteral("Processo"), QStringLiteral("Ano"), QStringLiteral("Tipo"), QStringLiteral("Fiscal"),
                        QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Documento"), QStringLiteral("Inf"),
                        QStringLiteral("Adv"), QStringLiteral("Int"), QStringLiteral("Mul"), QStringLiteral("Apr")});
    dbgProcessos = grade(pgVisitas, "dbgProcessos", cdsProcessos,
                         {QStringLiteral("NUMERO"), QStringLiteral("ANO"), QStringLiteral("DTINIC"), QStringLiteral("NOME"),
                          QStringLiteral("OBSV")},
                         {QStringLiteral("Nº"), QStringLiteral("Ano"), QStringLiteral("Data"), QStringLiteral("Status"),
                          QStringLiteral("Obs")});
    auto* lv = new QGridLayout(pgVisitas);
    lv->addLayout(juntos({btnIncluirVisita, btnEmitirAlvara, btnIncluirProcesso}), 0, 0, 1, 2);
    lv->addWidget(dbgAlvaras, 1, 0);
    lv->addWidget(dbgProcessos, 1, 1);
    linha(lv, 2, 0, QStringLiteral("Modelo:"), dbedtModelo);
    lv->addWidget(dbgVisitas, 3, 0, 1, 2);

    // Page "Horario de Funcionamento": shown only.
    auto* pgHorario = new QWidget;
    pgcEstab->addTab(pgHorario, QStringLiteral("Horario de Funcionamento"));
    auto* gh = new QGridLayout(pgHorario);
    const char* dias[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    const char* nomes[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 2; ++j) {
            auto* e = exibicao(pgHorario, "");
            // Builds the field name from the moment and the day: i = 1 and j = 1 give
            // HORA_FECHA_SEG, the closing hour of Monday. The object name is that same text after
            // "dbedt".
            const QString campoHora = (j == 0 ? QStringLiteral("HORA_ABERT_") : QStringLiteral("HORA_FECHA_")) + QLatin1String(dias[i]);
            e->setObjectName(QStringLiteral("dbedt") + campoHora);
            e->setMaximumWidth(80);
            e->setInputMask(QStringLiteral("90:00;_"));
            DataBinding::bindEdit(e, cdsEstab, campoHora);
            // The boxes are kept in pairs by day, opening then closing, so day i has its opening
            // hour at 2 * i and its closing hour at 2 * i + 1. The day's label below relies on
            // this order.
            edtHorarios << e;
            gh->addWidget(e, i, 1 + j);
        }
        gh->addWidget(rotulo(QString::fromUtf8(nomes[i]), edtHorarios[2 * i], pgHorario), i, 0);
    }

    // Page " Veículos ".
    auto* pgVeiculos = new QWidget;
    pgcEstab->addTab(pgVeiculos, QStringLiteral(" Veículos "));
    auto* grpVeiculos = new QGroupBox(QStringLiteral(" Veículos "), pgVeiculos);
    auto* gv = new QGridLayout(grpVeiculos);
    edtCodVeiculo = campo(grpVeiculos, "edtCodVeiculo");
    Vigilancia::SoDigitos(edtCodVeiculo, 9);
    edtDescrVeiculo = exibicao(grpVeiculos, "edtDescrVeiculo");
    edtPlacaVeiculo = exibicao(grpVeiculos, "edtPlacaVeiculo");
    spbtnPesqVeiculo = botaoBusca(grpVeiculos, "spbtnPesqVeiculo", "...");
    spbtnCriaVeiculo = botaoBusca(grpVeiculos, "spbtnCriaVeiculo", "+");
    btnAdicionaVeiculo = botao<QPushButton>(grpVeiculos, "btnAdicionaVeiculo", QStringLiteral("+ Item"));
    btnRemoveVeiculo = botao<QPushButton>(grpVeiculos, "btnRemoveVeiculo", QStringLiteral("- Item"));
    btnLicenca = botao<QPushButton>(grpVeiculos, "btnLicenca", QStringLiteral("Licença"));
    dbgVeiculo = grade(grpVeiculos, "dbgVeiculo", cdsVeiculo,
                       {QStringLiteral("VEICULO_COD"), QStringLiteral("DESCRICAO"), QStringLiteral("PLACA")},
                       {QStringLiteral("Código"), QStringLiteral("Descrição do Veículo"), QStringLiteral("Placa")});
    gv->addWidget(rotulo(QStringLiteral("Veículo:"), edtCodVeiculo, grpVeiculos), 0, 0);
    gv->addLayout(juntos({edtCodVeiculo, spbtnPesqVeiculo, spbtnCriaVeiculo, edtDescrVeiculo, edtPlacaVeiculo}), 0, 1);
    gv->addLayout(juntos({btnAdicionaVeiculo, btnRemoveVeiculo, btnLicenca}), 1, 1);
    gv->addWidget(dbgVeiculo, 2, 0, 1, 2);
    auto* grpLicenca = new QGroupBox(QStringLiteral("  Licença para Transporte  "), pgVeiculos);
    auto* gl = new QGridLayout(grpLicenca);
    edtLicVeiculo = campo(grpLicenca, "edtLicVeiculo");
    Vigilancia::SoDigitos(edtLicVeiculo, 9);
    edtLicPlaca = exibicao(grpLicenca, "edtLicPlaca");
    spbtnPesqLicVeiculo = botaoBusca(grpLicenca, "spbtnPesqLicVeiculo", "...");
    edtLicAno = campo(grpLicenca, "edtLicAno");
    Vigilancia::SoDigitos(edtLicAno, 4);
    edtLicNumero = campo(grpLicenca, "edtLicNumero");
    Vigilancia::SoDigitos(edtLicNumero, 9);
    edtLicEmissao = campoData(grpLicenca, "edtLicEmissao");
    edtLicValidade = campoData(grpLicenca, "edtLicValidade");
    edtVeiculoAtual = exibicao(grpLicenca, "edtVeiculoAtual");
    btnAdicionaLicenca = botao<QPushButton>(grpLicenca, "btnAdicionaLicenca", QStringLiteral("+ Item"));
    btnRemoveLicenca = botao<QPushButton>(grpLicenca, "btnRemoveLicenca", QStringLiteral("- Item"));
    btnEmissLicenca = botao<QPushButton>(grpLicenca, "btnEmissLicenca", QStringLiteral("Emiss.Licença"));
    // With this policy a right click emits customContextMenuRequested, which is connected further
    // down to open the menu of report models; a left click still prints.
    btnEmissLicenca->setContextMenuPolicy(Qt::CustomContextMenu);
    popupLicenca = new QMenu(btnEmissLicenca);
    popupLicenca->setObjectName(QStringLiteral("popupLicenca"));
    dbgLicenca = grade(grpLicenca, "dbgLicenca", cdsLicenca,
                       {QStringLiteral("ANO"), QStringLiteral("NUMERO"), QStringLiteral("DTEMISSAO"), QStringLiteral("DTVALIDADE"),
                        QStringLiteral("PLACA")},
                       {QStringLiteral("Ano"), QStringLiteral("Número"), QStringLiteral("Dt.Emissão"), QStringLiteral("Dt.Validade"),
                        QStringLiteral("Placa")});
    gl->addWidget(rotulo(QStringLiteral("Veículo:"), edtLicVeiculo, grpLicenca), 0, 0);
    gl->addLayout(juntos({edtLicVeiculo, spbtnPesqLicVeiculo, edtLicPlaca}), 0, 1, 1, 3);
    linha(gl, 1, 0, QStringLiteral("Ano:"), edtLicAno);
    linha(gl, 1, 2, QStringLiteral("Número:"), edtLicNumero);
    linha(gl, 2, 0, QStringLiteral("Dt.Emissão:"), edtLicEmissao);
    linha(gl, 2, 2, QStringLiteral("Dt.Validade:"), edtLicValidade);
    gl->addLayout(juntos({btnAdicionaLicenca, btnRemoveLicenca, btnEmissLicenca}), 3, 1, 1, 3);
    gl->addWidget(edtVeiculoAtual, 4, 0, 1, 4);
    gl->addWidget(dbgLicenca, 5, 0, 1, 4);
    auto* lvv = new QHBoxLayout(pgVeiculos);
    lvv->addWidget(grpVeiculos);
    lvv->addWidget(grpLicenca);

    // Page "Praga/Bombeiro".
    auto* pgPraga = new QWidget;
    pgcEstab->addTab(pgPraga, QStringLiteral("Praga/Bombeiro"));
    auto* grpPraga = new QGroupBox(QStringLiteral("  Controle de Pragas  "), pgPraga);
    auto* gpr = new QGridLayout(grpPraga);
    edtCodFornec = campo(grpPraga, "edtCodFornec");
    Vigilancia::SoDigitos(edtCodFornec, 9);
    edtNomeFornec = exibicao(grpPraga, "edtNomeFornec");
    spbtnPesqFornec = botaoBusca(grpPraga, "spbtnPesqFornec", "...");
    spbtnCriaFornec = botaoBusca(grpPraga, "spbtnCriaFornec", "+");
    edtPragaEmissao = campoData(grpPraga, "edtPragaEmissao");
    edtPragaValidade = campoData(grpPraga, "edtPragaValidade");
    mmPraga = componente<QPlainTextEdit>(grpPraga, "mmPraga");
    mmPraga->setTabChangesFocus(true);
    btnAdicionaPraga = botao<QPushButton>(grpPraga, "btnAdicionaPraga", QStringLiteral("+ Item"));
    btnRemovePraga = botao<QPushButton>(grpPraga, "btnRemovePraga", QStringLiteral("- Item"));
    dbgPraga = grade(grpPraga, "dbgPraga", cdsPraga,
                     {QStringLiteral("NOME_FORNECEDORES"), QStringLiteral("DTEMISS"), QStringLiteral("DTVALID")},
                     {QStringLiteral("Empresa"), QStringLiteral("Dt.Emissão"), QStringLiteral("Dt.Validade")});
    gpr->addWidget(rotulo(QStringLiteral("Empresa:"), edtCodFornec, grpPraga), 0, 0);
    gpr->addLayout(juntos({edtCodFornec, spbtnPesqFornec, spbtnCriaFornec, edtNomeFornec}), 0, 1, 1, 3);
    linha(gpr, 1, 0, QStringLiteral("Dt.Emissão:"), edtPragaEmissao);
    linha(gpr, 1, 2, QStringLiteral("Dt.Validade:"), edtPragaValidade);
    linha(gpr, 2, 0, QStringLiteral("Observações:"), mmPraga, 3);
    gpr->addLayout(juntos({btnAdicionaPraga, btnRemovePraga}), 3, 1, 1, 3);
    gpr->addWidget(dbgPraga, 4, 0, 1, 4);
    auto* grpBombeiro = new QGroupBox(QStringLiteral("  Bombeiro  "), pgPraga);
    auto* gb = new QGridLayout(grpBombeiro);
    mmBombeiro = componente<QPlainTextEdit>(grpBombeiro, "mmBombeiro");
    mmBombeiro->setTabChangesFocus(true);
    edtBombEmissao = campoData(grpBombeiro, "edtBombEmissao");
    edtBombValidade = campoData(grpBombeiro, "edtBombValidade");
    btnAdicionaBombeiro = botao<QPushButton>(grpBombeiro, "btnAdicionaBombeiro", QStringLiteral("+ Item"));
    btnRemoveBombeiro = botao<QPushButton>(grpBombeiro, "btnRemoveBombeiro", QStringLiteral("- Item"));
    dbgBombeiro = grade(grpBombeiro, "dbgBombeiro", cdsBombeiro,
                        {QStringLiteral("OBSVGRID"), QStringLiteral("DTEMISS"), QStringLiteral("DTVALID")},
                        {QStringLiteral("Descrição"), QStringLiteral("Dt.Emissão"), QStringLiteral("Dt.Validade")});
    linha(gb, 0, 0, QStringLiteral("Descrição:"), mmBombeiro, 3);
    linha(gb, 1, 0, QStringLiteral("Dt.Emissão:"), edtBombEmissao);
    linha(gb, 1, 2, QStringLiteral("Dt.Validade:"), edtBombValidade);
    gb->addLayout(juntos({btnAdicionaBombeiro, btnRemoveBombeiro}), 2, 1, 1, 3);
    gb->addWidget(dbgBombeiro, 3, 0, 1, 4);
    auto* lp = new QHBoxLayout(pgPraga);
    lp->addWidget(grpPraga);
    lp->addWidget(grpBombeiro);

    btnImportar = botao<QPushButton>(this, "btnImportar", QStringLiteral("Importar"));
    // Hidden until FormShow knows whether the window is read-only and whether the tax integration
    // is on.
    btnImportar->hide();
    TfrmImportaEstabTributo::PoeAoLado(btnExcluir, btnImportar);
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    // Held by a shared pointer because the import window opened by btnImportarClick receives the
    // same connection and may hold it alongside this one.
    ConexaoTributos = std::make_shared<TConexaoTributos>();
    btnGravar->setText(QStringLiteral("Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("Cancelar"));

    // Bindings of the establishment row.
    const std::pair<QLineEdit*, const char*> ligacoes[] = {
        {dbedtDtUr, "DTUR"},     {dbedtNCad, "NCAD"},     {dbedtCNPJ, "CNPJ"},         {dbedtCPF, "CPF"},
        {dbedtRG, "RG"},         {dbedtIE, "IE"},         {dbedtIM, "IM"},             {dbedtEconomico, "ECONOMICO"},
        {dbedtFantasia, "NFANTASIA"}, {dbedtBairro, "BAIRRO"}, {dbedtLograd, "LOGRAD"}, {dbedtNum, "NUM"},
        {dbedtSala, "SALA"},     {dbedtCEP, "CEP"},       {dbedtUF, "UF"},             {dbedtInscrImob, "INSCR_IMOBILIARIA"},
        {dbedtRTec, "RTEC"},     {dbedtReg, "REG"},       {dbedtOExp, "OEXP"},         {dbedtCPFRes, "CPFRES"},
        {dbedtFone, "FONE"},     {dbedtEscr, "ESCR"},     {dbedtEndere, "ENDERE"},     {dbedtResp, "RESP"},
        {dbedtAtip, "ATIP"},     {dbedtDtIni, "DTINI"},   {dbedtDtFim, "DTFIM"},       {dbedtHorario, "HORARIO"},
    };
    // Each pair ties a box to a column of ESTAB, so an establishment's data is typed straight into
    // the row. The contact, vehicle, licence and certificate entry boxes are not bound: their text
    // reaches a dataset when the add button is pressed.
    for (const auto& [e, f] : ligacoes) DataBinding::bindEdit(e, cdsEstab, QLatin1String(f));
    // The numbers are typed in their masks and kept as their digits.
    DataBinding::setEditMask(dbedtCNPJ, QStringLiteral("00.000.000/0000-00;0;_"));
    DataBinding::setEditMask(dbedtCPF, QStringLiteral("000.000.000-00;0;_"));
    DataBinding::setEditMask(dbedtCEP, QStringLiteral("00.000-000;0;_"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsEstab, QStringLiteral("ATIVO"));
    DataBinding::bindMemo(dbmmObs, cdsEstab, QStringLiteral("OBS"));
    // The items are added in FormShow, with the identifier of the legal nature as item data, since
    // the column stores that identifier while the box shows the description.
    DataBinding::bindComboBox(dblcbNatureza, cdsEstab, QStringLiteral("COD_NATUREZA_JURIDICA"));

    // Boxes that need entry, exit, F2, F3 or double-click handling. A box added to one of the
    // branches of eventFilter must be listed here as well, or its events will not arrive there
    // through this filter.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dbedtCNPJ, dbedtCPF, dbedtCPFRes, dbedtDtIni, dbedtDtFim, dbedtFantasia, dbedtBairro, dbedtLograd, dbedtAtip,
             dbedtInscrImob, edtCodAtiSec, edtCodVeiculo, edtLicVeiculo, edtLicAno, edtLicEmissao, edtLicNumero, edtCodFornec,
             edtPragaEmissao, edtPragaValidade, edtBombEmissao, edtBombValidade, dbmmObs})
        w->installEventFilter(this);
    // Drops the connections the button already has, so a click runs this window's cancel alone,
    // which also has to undo the lists.
    disconnect(btnCancelar, &QPushButton::clicked, nullptr, nullptr);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmEstabelecimento::btnCancelarClick);
    // Connects a button to a method without arguments, leaving out the checked state that clicked
    // carries.
    const auto liga = [this](QAbstractButton* b, void (TfrmEstabelecimento::*metodo)()) {
        connect(b, &QAbstractButton::clicked, this, [this, metodo] { (this->*metodo)(); });
    };
    liga(spbtnPesqBairro, &TfrmEstabelecimento::spbtnPesqBairroClick);
    liga(spbtnPesqLograd, &TfrmEstabelecimento::spbtnPesqLogradClick);
    connect(spbtnCriaBairro, &QToolButton::clicked, this,
            [] { TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnCriaBairro"), false, nullptr, nullptr); });
    connect(spbtnCriaLograd, &QToolButton::clicked, this, [] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnCriaLograd"), false, nullptr, nullptr);
    });
    liga(spbtnPesqAtip, &TfrmEstabelecimento::spbtnPesqAtipClick);
    liga(spbtnCriaAtip, &TfrmEstabelecimento::spbtnCriaAtividadeClick);
    liga(spbtnPesqAtiSec, &TfrmEstabelecimento::spbtnPesqAtiSecClick);
    liga(spbtnCriaAtiSec, &TfrmEstabelecimento::spbtnCriaAtividadeClick);
    liga(btnAdicionaAtiSec, &TfrmEstabelecimento::btnAdicionaAtiSecClick);
    liga(btnRemoveAtiSec, &TfrmEstabelecimento::btnRemoveAtiSecClick);
    liga(btnAdicionaContato, &TfrmEstabelecimento::btnAdicionaContatoClick);
    liga(btnRemoveContato, &TfrmEstabelecimento::btnRemoveContatoClick);
    connect(dbgContato, &QTableView::doubleClicked, this, [this] { dbgContatoDblClick(); });
    liga(btnIncluirVisita, &TfrmEstabelecimento::btnIncluirVisitaClick);
    liga(btnEmitirAlvara, &TfrmEstabelecimento::btnEmitirAlvaraClick);
    liga(btnIncluirProcesso, &TfrmEstabelecimento::btnIncluirProcessoClick);
    liga(spbtnPesqVeiculo, &TfrmEstabelecimento::spbtnPesqVeiculoClick);
    liga(spbtnCriaVeiculo, &TfrmEstabelecimento::spbtnCriaVeiculoClick);
    liga(btnAdicionaVeiculo, &TfrmEstabelecimento::btnAdicionaVeiculoClick);
    liga(btnRemoveVeiculo, &TfrmEstabelecimento::btnRemoveVeiculoClick);
    liga(btnLicenca, &TfrmEstabelecimento::btnLicencaClick);
    // The grid's selection model exists by now because grade has already set the model. Connecting
    // before that would tie the signal to a selection model no longer in use.
    connect(dbgVeiculo->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { VeiculoAtualMudou(); });
    liga(spbtnPesqLicVeiculo, &TfrmEstabelecimento::spbtnPesqLicVeiculoClick);
    liga(btnAdicionaLicenca, &TfrmEstabelecimento::btnAdicionaLicencaClick);
    liga(btnRemoveLicenca, &TfrmEstabelecimento::btnRemoveLicencaClick);
    liga(btnEmissLicenca, &TfrmEstabelecimento::btnEmissLicencaClick);
    connect(dbgLicenca, &QTableView::doubleClicked, this, [this] { btnEmissLicencaClick(); });
    connect(btnEmissLicenca, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu is filled at each right click, just before it is shown, so it reflects the
        // models available at that moment.
        ReportGenerator()->MontaMenuModelos(QStringLiteral("Alvara"), objectName(), 4, popupLicenca, btnEmissLicenca);
        popupLicenca->popup(btnEmissLicenca->mapToGlobal(pos));
    });
    liga(spbtnPesqFornec, &TfrmEstabelecimento::spbtnPesqFornecClick);
    liga(spbtnCriaFornec, &TfrmEstabelecimento::spbtnCriaFornecClick);
    liga(btnAdicionaPraga, &TfrmEstabelecimento::btnAdicionaPragaClick);
    liga(btnRemovePraga, &TfrmEstabelecimento::btnRemovePragaClick);
    connect(dbgPraga, &QTableView::clicked, this, [this] { dbgPragaClick(); });
    connect(dbgBombeiro, &QTableView::clicked, this, [this] { dbgPragaClick(); });
    liga(btnAdicionaBombeiro, &TfrmEstabelecimento::btnAdicionaBombeiroClick);
    liga(btnRemoveBombeiro, &TfrmEstabelecimento::btnRemoveBombeiroClick);
    // The contact grid has no columns for CPF and phone, so the current row's values are repeated
    // in the two boxes below it. Going through linhaAtual gives the dataset row even when hidden
    // contacts come before it, and no current row empties both boxes.
    connect(dbgContato->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const int l = linhaAtual(dbgContato);
        auto valor = [this, l](const char* f) {
            return l < 0 ? QString() : cdsContato->RowValue(l, cdsContato->FieldByName(QLatin1String(f))->Index()).toString();
        };
        dbedtCPFContatoGrid->setText(valor("CPF"));
        dbedtFoneContatoGrid->setText(valor("FONE"));
    });
    connect(dbgAlvaras->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const int l = linhaAtual(dbgAlvaras);
        dbedtModelo->setText(l < 0 ? QString() : cdsAlvaras->RowValue(l, cdsAlvaras->FieldByName(QStringLiteral("MODELO"))->Index()).toString());
    });
    resize(833, 490);
}

// Turns raw events into the window's checks: F2 and F3 press the search and create buttons,
// gaining focus fills in defaults, and losing it validates or looks up names. Events not consumed
// go on to the base class, so a handler here adds to the usual behaviour of a box and does not
// replace it.
bool TfrmEstabelecimento::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const std::pair<QObject*, QToolButton*> busca[] = {
            {dbedtBairro, spbtnPesqBairro}, {dbedtLograd, spbtnPesqLograd}, {dbedtAtip, spbtnPesqAtip},
            {edtCodAtiSec, spbtnPesqAtiSec}, {edtCodVeiculo, spbtnPesqVeiculo}, {edtLicVeiculo, spbtnPesqLicVeiculo},
            {edtCodFornec, spbtnPesqFornec}};
        // The licence's vehicle box has a search but no create button: a licence needs a vehicle
        // already linked to this establishment, and a newly created one would still have to be
        // linked first.
        const std::pair<QObject*, QToolButton*> cria[] = {
            {dbedtBairro, spbtnCriaBairro}, {dbedtLograd, spbtnCriaLograd}, {dbedtAtip, spbtnCriaAtip},
            {edtCodAtiSec, spbtnCriaAtiSec}, {edtCodVeiculo, spbtnCriaVeiculo}, {edtCodFornec, spbtnCriaFornec}};
        // Letters typed in the observations, upper-cased when the session asks.
        if (watched == dbmmObs && dmConexao && dmConexao->LetraMaiuscula == 1 && k->text().size() == 1
            && k->text().at(0).isLower()) {
            // Inserts the capital and consumes the event, otherwise the small letter would be
            // typed as well. An "a" becomes "A", while digits, capitals and control keys fail the
            // test and follow the normal path.
            dbmmObs->insertPlainText(k->text().toUpper());
            return true;
        }
        // The key picks the table to be searched; keys other than F2 and F3 get an empty one, so
        // the loop ends at once.
        for (const auto& [w, b] : (k->key() == Qt::Key_F2 ? std::vector(std::begin(busca), std::end(busca))
                                                          : k->key() == Qt::Key_F3 ? std::vector(std::begin(cria), std::end(cria))
                                                                                   : std::vector<std::pair<QObject*, QToolButton*>>{}))
            if (w == watched) {
                b->click();
                return true;
            }
    } else if (event->type() == QEvent::FocusIn) {
        // These handlers propose a value only where the box is empty, so coming back to a filled
        // box changes nothing.
        if (watched == dbedtFantasia) dbedtFantasiaEnter();
        else if (watched == edtLicAno) edtLicAnoEnter();
        else if (watched == edtLicEmissao) edtLicEmissaoEnter();
        else if (watched == edtLicNumero) edtLicNumeroEnter();
        else if (watched == edtPragaEmissao || watched == edtPragaValidade || watched == edtBombEmissao || watched == edtBombValidade)
            DataCertificadoEnter(static_cast<QLineEdit*>(watched));
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // Reached when SaidaReal accepts the loss of focus as a real exit, so that the checks and
        // their messages do not run for the others.
        if (watched == dbedtCNPJ) dbedtCNPJExit();
        else if (watched == dbedtCPF) dbedtCPFExit();
        else if (watched == dbedtCPFRes) dbedtCPFResExit();
        else if (watched == dbedtDtIni) dbedtDtIniExit();
        else if (watched == dbedtDtFim) dbedtDtFimExit();
        else if (watched == dbedtBairro) dbedtBairroExit();
        else if (watched == dbedtLograd) dbedtLogradExit();
        else if (watched == dbedtAtip) dbedtAtipExit();
        else if (watched == edtCodAtiSec) edtCodAtiSecExit();
        else if (watched == edtCodVeiculo) edtCodVeiculoExit();
        else if (watched == edtLicVeiculo) edtLicVeiculoExit();
        else if (watched == edtCodFornec) edtCodFornecExit();
        else if (watched == edtPragaValidade) ValidadeCertificadoExit(edtPragaEmissao, edtPragaValidade);
        else if (watched == edtBombValidade) ValidadeCertificadoExit(edtBombEmissao, edtBombValidade);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == dbedtInscrImob) {
        dbedtInscrImobDblClick();
    }
    // The code box left with the code it had (the focus only moved on, to
    // another page for instance): there is no other record to show, so
    // nothing is offered for saving and the pending establishment stays.
    if (watched == dbedtCodigo) {
        if (event->type() == QEvent::FocusIn) {
            // Remembered on entry so the exit can tell a new code from an old one. Entering with
            // "15" and leaving with "15" counts as no change; leaving with "16" goes on to the
            // base class.
            m_codigoAoEntrar = dbedtCodigo->text().trimmed();
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event) && dbedtCodigo->text().trimmed() == m_codigoAoEntrar) {
            // Calls TfrmCustomBase directly, passing over the handling of TfrmCadEndereco, which
            // is what would react to the code.
            return TfrmCustomBase::eventFilter(watched, event);
        }
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// Enter in the contacts or the licences does what their double-click does.
void TfrmEstabelecimento::FormKeyPress(QObject* Sender, QChar& Key)
{
    if (Key == QLatin1Char('\r') && (Sender == dbgContato || Sender == dbgLicenca)) {
        // Enter goes through the same methods as the mouse, so both refuse in the same cases.
        if (Sender == dbgContato) dbgContatoDblClick();
        else btnEmissLicencaClick();
        Key = QChar();
        return;
    }
    TfrmCadEndereco::FormKeyPress(Sender, Key);
}

void TfrmEstabelecimento::FormShow(QObject* Sender)
{
    // The window may be shown more than once, so the choices are emptied before being filled
    // again; otherwise they would be repeated.
    dblcbNatureza->clear();
    // The blank item carries an empty value and lets the user leave the legal nature unset.
    dblcbNatureza->addItem(QString(), QVariant());
    TfrmCadEndereco::FormShow(Sender);
    // The table may not exist in this database. abreLista then leaves the dataset closed, and the
    // combo box stays with its blank item alone.
    abreLista(cdsNatureza, {});
    if (cdsNatureza->Active())
        for (int i = 0; i < cdsNatureza->RecordCount(); ++i)
            dblcbNatureza->addItem(cdsNatureza->RowValue(i, cdsNatureza->FieldByName(QStringLiteral("DESCRICAO"))->Index()).toString(),
                                   cdsNatureza->RowValue(i, cdsNatureza->FieldByName(QStringLiteral("ID_NATUREZA_JURIDICA"))->Index()));
    // Importing writes establishments, so the button needs both a window open for changes and the
    // tax integration.
    btnImportar->setVisible(!SomenteLeitura && TTributos::Integrado());
    pgcEstab->setCurrentIndex(0);
    // Comes last, when the base class has already opened the register, because it does nothing
    // while cdsEstab is closed.
    CarregaDetalhes();
}

int TfrmEstabelecimento::codigoEstab() const
{
    // An empty box, letters or a number too large for an int give -1, which the caller can use as
    // a code without a separate error path.
    bool ok = false;
    const int c = dbedtCodigo->text().trimmed().toInt(&ok);
    return ok ? c : -1;
}

// Starts a new establishment with its defaults. The code is provisional: another workstation may
// save the same one first, and then Aplica exchanges it for a free one.
void TfrmEstabelecimento::IniciaRegistro()
{
    if (!cdsEstab->Active()) return;
    edtNomeAtip->clear();
    cdsEstab->Insert();
    cdsEstab->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    QString cep = dmConexao ? dmConexao->PrefeituraCEP : QString();
    // The column keeps digits only, so a postal code configured as "12.345-678" is stored as
    // "12345678".
    cep.remove(QRegularExpression(QStringLiteral("\\D")));
    if (!cep.isEmpty()) cdsEstab->SetValue(QStringLiteral("CEP"), cep);
    cdsEstab->SetValue(QStringLiteral("DTUR"), dataSessao());
    cdsEstab->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    // Reloads the lists for the new code, which clears out the rows of the establishment shown
    // before.
    CarregaDetalhes();
    FocaControle(dbedtRazao);
}

// A list whose table or column this database does not have yet shows nothing.
void TfrmEstabelecimento::abreLista(TClientDataSet* ds, const QVariantList& params)
{
    // Closing first makes the next opening read with the new parameters. It also discards the rows
    // in memory, so changes still pending in the list are lost; AposMover avoids coming here for a
    // code already loaded.
    ds->Close();
    ds->SetParams(params);
    try {
        ds->Open();
    } catch (const DbError& e) {
        // After one of these two errors the dataset stays closed, which is why Aplica,
        // trocaCodigo, licencaRepetida and btnCancelarClick test Active() before using a list.
        if (e.sqlCode() != -204 && e.sqlCode() != -206) throw;
    }
}

// Shows the names behind the district, street and main activity codes. It reads the codes from the
// dataset and not from the boxes, so a code must have reached the record before this is called.
void TfrmEstabelecimento::CarregaNomes()
{
    if (!cdsEstab->Active()) return;
    auto nome = [](const char* sql, const QVariant& cod) {
        // No code means no name and no query. A code that does not exist gives empty text as well,
        // and btnAdicionaAtiSecClick counts on that to know whether there is a main activity.
        if (cod.isNull() || !cod.isValid() || cod.toString().trimmed().isEmpty()) return QString();
        return dmConexao->SQLConexao.selectValue(QLatin1String(sql), {cod.toLongLong()}).toString();
    };
    edtNomeBairro->setText(nome("select NOME_BAIRROS from BAIRROS where CODI_BAIRROS = ?", cdsEstab->Value(QStringLiteral("BAIRRO"))));
    edtNomeLograd->setText(nome("select NOME_RUAS from RUAS where CODI_RUAS = ?", cdsEstab->Value(QStringLiteral("LOGRAD"))));
    edtNomeAtip->setText(nome("select DESCR from ATIESTAB where CODIGO = ?", cdsEstab->Value(QStringLiteral("ATIP"))));
}

// Loads what surrounds the record shown: names, then the nine lists opened by its code. It must
// run when the establishment changes and not merely when the screen is refreshed, because
// reopening the lists throws their pending rows away.
void TfrmEstabelecimento::CarregaDetalhes()
{
    if (!cdsEstab->Active()) return;
    CarregaNomes();
    dbedtCodigo->setToolTip(cdsEstab->FieldByName(QStringLiteral("NFANTASIA"))->AsString());
    dbedtRazao->setStyleSheet(cdsEstab->FieldByName(QStringLiteral("DTFIM"))->IsNull() ? QStringLiteral("color: red;")
                                                                                        : QStringLiteral("color: green;"));
    // Records which code the lists belong to. AposMover compares against it.
    m_codigoCarregado = codigoEstab();
    const QVariantList cod{m_codigoCarregado};
    for (TClientDataSet* ds : {cdsContato, cdsVisitas, cdsAlvaras, cdsProcessos, cdsVeiculo, cdsLicenca, cdsPraga, cdsBombeiro, cdsAtiSec})
        abreLista(ds, cod);
    // A contact taken for editing belonged to the previous list, so its code must not be looked
    // for in the new one.
    m_contatoEditado = QVariant();
    static_cast<TFiltroContato*>(m_filtroContato)->Atualiza();
    // The current vehicle is kept as a row position, which has no meaning once the list has been
    // reopened.
    m_veiculoAtual = -1;
    edtVeiculoAtual->clear();
}

void TfrmEstabelecimento::AposMover()
{
    // The same code means the record was only refreshed, so the names are enough and the contacts,
    // vehicles or certificates added but not yet saved survive.
    if (codigoEstab() != m_codigoCarregado) CarregaDetalhes();
    else CarregaNomes();
}

void TfrmEstabelecimento::MostraEstabelecimento(int codigo)
{
    // Stays on the present establishment if its changes could not be saved, for instance when a
    // required field is missing.
    if (!SalvaPendencias(true)) return;
    // When the user declines to save, btnCancelarClick leaves a fresh new record being inserted;
    // it is dropped so the search does not start from a half-made row.
    if (cdsEstab->State() == TDataSetState::dsInsert) cdsEstab->Cancel();
    localiza(QString::number(codigo));
    // Index 1 is the page of activities and contacts, where the box focused next lives.
    pgcEstab->setCurrentIndex(1);
    FocaControle(edtNomeContato);
}

// The datasets that are written, with the rows others depend on first: the establishment ahead of
// its lists, and the vehicles ahead of the licences, which point to the vehicle link. Aplica
// passes the changed ones on in this order.
QList<TClientDataSet*> TfrmEstabelecimento::listasGravadas() const
{
    return {cdsEstab, cdsAtiSec, cdsContato, cdsVeiculo, cdsLicenca, cdsPraga, cdsBombeiro};
}

// Returns true when the caller may leave the record, whether because nothing was pending, the
// changes were saved or the user gave them up. False means the record is still pending and must
// stay on screen. With Pergunta false it saves without asking.
bool TfrmEstabelecimento::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsEstab, QStringLiteral("RAZAO"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2. Declined: every pending change goes.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TituloPerguntaSalvar(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Cancelling also starts a new record when the window allows changes, so what is on screen
        // after a "no" is no longer the establishment that was there.
        btnCancelarClick();
        return true;
    }
    // 3 to 6.
    if (!ValidaGravacao()) return false;
    // 7.
    if (!IntegraTributos()) return false;
    // 8 and 9.
    cdsEstab->CheckBrowseMode();
    // Runs after validation and the tax step, both of which can still stop the save with nothing
    // written by this window.
    const bool gravou = Aplica();
    // Called whether or not the write worked, and told which, so the tax connection does not stay
    // waiting for an outcome after a failure.
    ConexaoTributos->Conclui(cdsEstab, gravou);
    return gravou;
}

bool TfrmEstabelecimento::IntegraTributos() { return TTributos::IntegraGravacao(cdsEstab, *ConexaoTributos); }

// Opens the window that imports establishments from the tax system, or gives nullptr where
// importing is not allowed. The function passed to it runs with the code to be shown afterwards.
TfrmImportaEstabTributo* TfrmEstabelecimento::btnImportarClick()
{
    if (SomenteLeitura || !TTributos::Integrado()) return nullptr;
    // Gives up what was pending before the import window opens, since the register is closed and
    // read again afterwards.
    btnCancelarClick();
    return TfrmImportaEstabTributo::Abre(this, ConexaoTributos, [this](qint64 codigo) {
        // The row being typed and the changes not written are dropped before closing, so that
        // reopening shows what the database holds.
        cdsEstab->Cancel();
        cdsEstab->CancelUpdates();
        cdsEstab->Close();
        cdsEstab->Open();
        // The lists must be reloaded even if the imported code is the one already on screen.
        // codigoEstab() gives -1 for an unreadable code, so -2 does not match that case either,
        // and AposMover sees a change. It has to be set before localiza moves to the record.
        m_codigoCarregado = -2;
        localiza(QString::number(codigo));
    });
}

// Stops at the first problem and, for the field checks, names the box to return to. The licence
// numbers come last because they need a query for each new licence, which is pointless while a
// field is still missing.
bool TfrmEstabelecimento::ValidaGravacao()
{
    if (cdsEstab->FieldByName(QStringLiteral("RAZAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite a razão social do estabelecimento"), dbedtRazao);
        return false;
    }
    if (cdsEstab->FieldByName(QStringLiteral("ATIP"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento sem ramo de atividade"), dbedtAtip);
        return false;
    }
    if (cdsEstab->FieldByName(QStringLiteral("ATIVO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informar se o estabelecimento está ativo"), dbchkAtivo);
        return false;
    }
    const QDate fim = cdsEstab->FieldByName(QStringLiteral("DTFIM"))->Value().toDate();
    // The date is compared as its midnight with the server's clock, so today passes and tomorrow
    // does not: at 10:00 on the 5th, the 5th at 00:00 is already past, while the 6th at 00:00 lies
    // ahead. Using the server's clock keeps a wrong workstation date out of it.
    if (fim.isValid() && QDateTime(fim, QTime(0, 0)) > TFuncaoGeral::DataHoraServidor()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido data de fim das atividades superior a hoje."), dbedtDtFim);
        return false;
    }
    return !licencaRepetida();
}

// A transport licence number another workstation saved meanwhile in the same year.
bool TfrmEstabelecimento::licencaRepetida()
{
    if (!cdsLicenca->Active()) return false;
    for (const TDeltaRecord& d : cdsLicenca->Delta()) {
        // Licences already stored would find themselves in the table, so only rows inserted here
        // are checked.
        if (d.Kind != TUpdateKind::ukInsert) continue;
        const QVariant ano = d.NewValues.value(cdsLicenca->FieldByName(QStringLiteral("ANO"))->Index());
        const QVariant num = d.NewValues.value(cdsLicenca->FieldByName(QStringLiteral("NUMERO"))->Index());
        // The number was proposed when the box was entered, and others may have saved since then.
        // This check gives a message naming the licence; one saved between it and the write is
        // caught by the unique violation handled in cdsLicenca.
        if (dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 1 from VSALVARA_VEICULO where ANO = ? and NUMERO = ?"),
                                              {ano, num})
                .isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("A Licença para Transporte ") + num.toString() + QLatin1Char('/') + ano.toString()
                                   + QStringLiteral(" já foi gravada por outro usuário. Informe outro número."));
            return true;
        }
    }
    return false;
}

// The establishment code moves into the rows of the lists that carry it.
bool TfrmEstabelecimento::trocaCodigo(const QVariant& anterior, const QVariant& novo)
{
    // The licences are absent because they carry no establishment code: they point to the vehicle
    // link, whose own code does not change.
    const std::pair<TClientDataSet*, const char*> listas[] = {
        {cdsAtiSec, "CODESTAB"}, {cdsContato, "ESTAB_COD"}, {cdsVeiculo, "ESTAB_COD"}, {cdsPraga, "ESTAB_COD"}, {cdsBombeiro, "ESTAB_COD"}};
    for (const auto& [ds, campoLigacao] : listas) {
        if (!ds->Active()) continue;
        // Record numbers start at 1, unlike the row positions of RowValue, which start at 0.
        for (int i = 1; i <= ds->RecordCount(); ++i) {
            ds->SetRecNo(i);
            TField* f = ds->FieldByName(QLatin1String(campoLigacao));
            // Only rows under the old code move. If 120 was taken and the new code is 121, rows
            // marked 120 become 121 and others stay as they are.
            if (f->IsNull() || f->Value().toLongLong() != anterior.toLongLong()) continue;
            ds->Edit();
            f->SetValue(novo);
            ds->Post();
        }
    }
    return true;
}

// Everything in one transaction: a refusal writes nothing and keeps it all pending.
bool TfrmEstabelecimento::Aplica()
{
    QList<TClientDataSet*> pendentes;
    for (TClientDataSet* ds : listasGravadas())
        if (ds->Active() && ds->ChangeCount() > 0) pendentes << ds;
    // With nothing changed there is nothing to refuse, so the save counts as done.
    if (pendentes.isEmpty()) return true;
    // The flags are filled by the error handlers during the write, so marks left by an earlier
    // attempt must be cleared or they would choose the wrong message.
    m_erroGravacao = false;
    m_licencaRepetida = false;
    bool ok = false;
    try {
        // The helper receives what it needs to deal with a taken code: the flag raised by the
        // register's error handler, a way to write the pending datasets, a way to get the next
        // code, and trocaCodigo to carry that code into the lists. The pending list is captured by
        // value and so stays the same for each call.
        ok = AplicaComChaveLivre(
            cdsEstab, kChave, m_conflitoChave, [pendentes] { return TClientDataSet::ApplyUpdates(pendentes); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); },
            [this](const QVariant& a, const QVariant& n) { return trocaCodigo(a, n); });
    } catch (const DbError&) {
        // A database error becomes an ordinary refusal: the user gets the message below, and
        // SalvaPendencias still gets to tell the tax connection that the write failed.
        ok = false;
        m_erroGravacao = true;
    }
    if (ok) return true;
    // A repeated licence number is something the user can correct, so it is not reported as an
    // error for support.
    if (m_licencaRepetida)
        TFuncaoGeral::Mensagem(QStringLiteral("O número da Licença para Transporte já foi gravado por outro usuário. Informe outro número."));
    else
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro ao gravar registro. Contatar o suporte"));
    return false;
}

// Discards the changes to the establishment and to its lists together; undoing just the register
// would leave contacts or vehicles pending for a record that was given up.
void TfrmEstabelecimento::btnCancelarClick()
{
    cdsEstab->Cancel();
    cdsEstab->CancelUpdates();
    for (TClientDataSet* ds : listasGravadas()) {
        if (!ds->Active()) continue;
        // Two steps are needed: Cancel drops the row still being typed, and CancelUpdates the rows
        // already posted in memory but not written.
        ds->Cancel();
        ds->CancelUpdates();
    }
    // An editable window goes on to a new record. A read-only one cannot insert, so it reloads the
    // lists of the record it shows.
    if (!SomenteLeitura) IniciaRegistro();
    else CarregaDetalhes();
}

// Every surveillance record that points to the establishment keeps it.
QString TfrmEstabelecimento::MotivoBloqueio(const QString& codigo)
{
    // Gives the message of the first kind of record found, or empty text when there is none. The
    // establishment's own contacts, vehicles and certificates are not asked about here, since the
    // delete handler of cdsEstab takes care of dependent rows.
    return primeiroUso(
        {{"select first 1 1 from EVALVARA where CODESTAB = ?", "Impossivel excluir, Estabelecimento possui Histórico de Alvará"},
         {"select first 1 1 from EMALVARA where ESTAB = ?", "Impossivel excluir, Estabelecimento possui Emissão de Alvará"},
         {"select first 1 1 from VSALVARA where ESTAB = ?", "Impossivel excluir, Estabelecimento possui Visita"},
         {"select first 1 1 from VSVISITA where ESTAB_COD = ?", "Impossivel excluir, Estabelecimento possui Visita"},
         {"select first 1 1 from VSPROCESSO where ESTAB_COD = ?", "Impossivel excluir, Estabelecimento possui Processo"},
         {"select first 1 1 from DENUNCIA where ESTAB_COD = ?", "Impossivel excluir, Estabelecimento possui Denúncia"},
         {"select first 1 1 from VSINSPECAO where ESTAB = ?", "Impossivel excluir, Estabelecimento possui Inspeção"},
         {"select first 1 1 from VSPROCED where ESTAB = ?", "Impossivel excluir, Estabelecimento possui Procedimento"}},
        codigo.toLongLong());
}

bool TfrmEstabelecimento::ConfirmaExclusao()
{
    // Anything other than "Yes", such as closing the question, keeps the record.
    return Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                            mbYes | mbNo)
        == mbYes;
}

QString TfrmEstabelecimento::PesquisaCodigo()
{
    TfrmPesqEstabelec p(this);
    return p.Pesquisa();
}

// Tells whether the establishment has an end date and, if so, shows the message itself, so callers
// simply return. The test looks at DTFIM and not at the "Ativo" box.
bool TfrmEstabelecimento::desativado()
{
    if (cdsEstab->Active() && !cdsEstab->FieldByName(QStringLiteral("DTFIM"))->IsNull()) {
        TFuncaoGeral::Mensagem(kDesativado);
        return true;
    }
    return false;
}

// Gives the dataset row behind the grid's current line, counted from 0, or -1 when there is none.
// Callers that move the dataset add 1 for SetRecNo.
int TfrmEstabelecimento::linhaAtual(QTableView* grade) const
{
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid()) return -1;
    // With hidden contacts the two positions differ. If row 1 of rows 0, 1 and 2 is "Ret", the
    // grid's second line is dataset row 2; using the grid's number would act on the hidden
    // contact.
    if (auto* p = qobject_cast<QSortFilterProxyModel*>(grade->model())) return p->mapToSource(i).row();
    return i.row();
}

// ---------------------------------------------------------------- field checks

void TfrmEstabelecimento::dbedtCNPJExit()
{
    // The value is taken without the mask's dots, slash and blanks, so an untouched mask counts as
    // empty and is not reported as invalid.
    const QString t = DataBinding::maskedValue(dbedtCNPJ).trimmed();
    if (!t.isEmpty() && !TCheckCGC::IsValid(t)) TFuncaoGeral::Mensagem(QStringLiteral("CNPJ inválido"), dbedtCNPJ);
}

void TfrmEstabelecimento::dbedtCPFExit()
{
    const QString t = DataBinding::maskedValue(dbedtCPF).trimmed();
    if (!t.isEmpty() && !TCheckCPF::IsValid(t)) TFuncaoGeral::Mensagem(QStringLiteral("CPF inválido"), dbedtCPF);
}

void TfrmEstabelecimento::dbedtCPFResExit()
{
    // No mask to strip here, since the box accepts digits only.
    const QString t = dbedtCPFRes->text().trimmed();
    if (!t.isEmpty() && !TCheckCPF::IsValid(t)) TFuncaoGeral::Mensagem(QStringLiteral("CPF inválido"), dbedtCPFRes);
}

void TfrmEstabelecimento::dbedtDtIniExit()
{
    // Leaving the box while merely looking at a record must neither complain nor change it, so the
    // check applies to a record being edited.
    if (!TFuncaoGeral::EmEdicao(cdsEstab)) return;
    TField* ini = cdsEstab->FieldByName(QStringLiteral("DTINI"));
    const QDate sol = cdsEstab->FieldByName(QStringLiteral("DTSOL"))->Value().toDate();
    if (ini->IsNull() || !sol.isValid()) return;
    // Equal dates are accepted. A start on 10/05 with a request dated 09/05 is refused and the
    // start emptied, so the invalid date does not stay in the record.
    if (ini->Value().toDate() > sol) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de inicio de atividade não pode ser maior que data da solicitação"));
        ini->Clear();
        return;
    }
    const QDate fim = cdsEstab->FieldByName(QStringLiteral("DTFIM"))->Value().toDate();
    if (fim.isValid() && ini->Value().toDate() > fim) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de início não pode ser maior que data de fim da atividade."));
        ini->Clear();
    }
}

void TfrmEstabelecimento::dbedtDtFimExit()
{
    if (!TFuncaoGeral::EmEdicao(cdsEstab)) return;
    TField* ini = cdsEstab->FieldByName(QStringLiteral("DTINI"));
    TField* fim = cdsEstab->FieldByName(QStringLiteral("DTFIM"));
    // Needs both dates to compare. Activities that begin and end on the same day pass; otherwise
    // the end date, the one just typed, is the one emptied.
    if (ini->IsNull() || fim->IsNull()) return;
    if (ini->Value().toDate() > fim->Value().toDate()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Inicio das Atividades não pode ser maior que Data de Termino."));
        fim->Clear();
    }
}

void TfrmEstabelecimento::dbedtFantasiaEnter()
{
    if (!TFuncaoGeral::EmEdicao(cdsEstab)) return;
    const QString razao = cdsEstab->FieldByName(QStringLiteral("RAZAO"))->AsString();
    // Proposes the company name while the trade name is empty and leaves a name already typed
    // alone. It is cut to 40 characters, the limit given to the trade name box.
    if (!razao.trimmed().isEmpty() && cdsEstab->FieldByName(QStringLiteral("NFANTASIA"))->AsString().isEmpty())
        cdsEstab->SetValue(QStringLiteral("NFANTASIA"), razao.left(40));
}

// The three exits below refresh all the names together, since CarregaNomes reads each code from
// the record and leaves the others as they were.
void TfrmEstabelecimento::dbedtBairroExit() { CarregaNomes(); }
void TfrmEstabelecimento::dbedtLogradExit() { CarregaNomes(); }
void TfrmEstabelecimento::dbedtAtipExit() { CarregaNomes(); }

void TfrmEstabelecimento::dbedtInscrImobDblClick()
{
    if (SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsEstab)) cdsEstab->Edit();
    cdsEstab->SetValue(QStringLiteral("INSCR_IMOBILIARIA"), QStringLiteral("1234567890123456789"));
}

void TfrmEstabelecimento::spbtnPesqBairroClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, dbedtBairro, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsEstab, dbedtBairro, dbedtLograd);
    // The names are read last because they depend on the code that PreencheCampoPesquisa has just
    // put in the record.
    CarregaNomes();
}

void TfrmEstabelecimento::spbtnPesqLogradClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqLograd"), false, dbedtLograd, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsEstab, dbedtLograd, dbedtSala);
    CarregaNomes();
}

namespace {
// Search shared by the main and the secondary activity, so both choose from the same list. It
// gives the chosen code, or empty text when nothing was chosen.
QString pesquisaAtividade()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("CODIGO"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DESCR"), QStringLiteral("Nome da Atividade"), QStringLiteral("E"), 280);
    return p->Pesquisa(QStringLiteral("Atividades"), QStringLiteral("CODIGO"), QStringLiteral("DESCR"),
                       QStringLiteral("SELECT CODIGO, DESCR FROM ATIESTAB"), false);
}
} // namespace

void TfrmEstabelecimento::spbtnPesqAtipClick()
{
    const QString c = pesquisaAtividade();
    // In a read-only window the search can still be consulted, but the choice is not put in the
    // record.
    if (c.isEmpty() || SomenteLeitura) return;
    TFuncaoConfig::PreencheCampoPesquisa(cdsEstab, dbedtAtip, dbedtDtIni, c);
    CarregaNomes();
}

void TfrmEstabelecimento::spbtnCriaAtividadeClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmAtividadeEconomica"), 0, 0, 0); }

// ---------------------------------------------------------------- secondary activities

void TfrmEstabelecimento::edtCodAtiSecExit()
{
    const QString c = edtCodAtiSec->text().trimmed();
    // An unknown or empty code leaves the name empty, and the add button takes an empty name as
    // the sign of an invalid code.
    edtNomeAtiSec->setText(c.isEmpty() ? QString()
                                       : dmConexao->SQLConexao.selectValue(QStringLiteral("select DESCR from ATIESTAB where CODIGO = ?"),
                                                                           {c.toLongLong()})
                                             .toString());
}

void TfrmEstabelecimento::spbtnPesqAtiSecClick()
{
    const QString c = pesquisaAtividade();
    if (c.isEmpty()) return;
    edtCodAtiSec->setText(c);
    // Setting the text does not fire the focus event that would look the name up, so the lookup is
    // called here.
    edtCodAtiSecExit();
    FocaControle(btnAdicionaAtiSec);
}

void TfrmEstabelecimento::btnAdicionaAtiSecClick()
{
    if (SomenteLeitura) return;
    // Looks the code up again, so the name tested below belongs to the code now in the box and not
    // to an earlier one.
    edtCodAtiSecExit();
    if (edtNomeAtiSec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código da atividade inválido."), edtCodAtiSec);
        return;
    }
    const int codAti = edtCodAtiSec->text().trimmed().toInt();
    // The activity is half of the row's key, so a second row with the same one would clash when
    // written.
    if (cdsAtiSec->Locate(QStringLiteral("CODATI"), codAti)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Atividade já adicionada."), edtCodAtiSec);
        return;
    }
    if (edtNomeAtip->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro é preciso cadastrar uma atividade principal."), dbedtAtip);
        return;
    }
    cdsAtiSec->Append();
    cdsAtiSec->SetValue(QStringLiteral("CODATI"), codAti);
    // The description comes from a joined table when the list is read. A row added here has to
    // bring it along, or the grid would show the code without a name until the next reload.
    cdsAtiSec->SetValue(QStringLiteral("DESCR"), edtNomeAtiSec->text());
    // For a new establishment this is the provisional code, which trocaCodigo replaces if it has
    // to change at saving time.
    cdsAtiSec->SetValue(QStringLiteral("CODESTAB"), codigoEstab());
    cdsAtiSec->Post();
    edtCodAtiSec->clear();
    edtNomeAtiSec->clear();
}

void TfrmEstabelecimento::btnRemoveAtiSecClick()
{
    const int l = linhaAtual(dbgAtiSec);
    // The question to the user comes last in the condition, so it is not asked when there is no
    // row to remove or the window is read-only.
    if (SomenteLeitura || l < 0 || TFuncaoGeral::CancelaExclusao()) return;
    cdsAtiSec->SetRecNo(l + 1);
    cdsAtiSec->Delete();
}

// ---------------------------------------------------------------- contacts

void TfrmEstabelecimento::btnAdicionaContatoClick()
{
    if (SomenteLeitura) return;
    const QString nome = edtNomeContato->text().trimmed();
    if (nome.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do Contato não preenchido ."), edtNomeContato);
        return;
    }
    const int iNome = cdsContato->FieldByName(QStringLiteral("NOME"))->Index();
    const int iStatus = cdsContato->FieldByName(QStringLiteral("STATUS"))->Index();
    for (int i = 0; i < cdsContato->RecordCount(); ++i) {
        const QString s = cdsContato->RowValue(i, iStatus).toString();
        // Contacts hidden from the list do not count, otherwise a contact taken for editing could
        // not be put back under its own name. Case is ignored, so "Ana" and "ANA" are the same
        // contact.
        if (s != QLatin1String("Ret") && s != QLatin1String("Exc")
            && cdsContato->RowValue(i, iNome).toString().compare(nome, Qt::CaseInsensitive) == 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Nome já adicionado."), edtNomeContato);
            return;
        }
    }
    // Decides between changing and adding. A stored contact under edit is still in the dataset as
    // "Ret", so it is found and becomes "Alt", which makes it visible again. A contact added in
    // this session was deleted when it was taken for editing, so the search fails and it comes
    // back as a new row.
    if (m_contatoEditado.isValid() && cdsContato->Locate(QStringLiteral("COD"), m_contatoEditado)) {
        cdsContato->Edit();
        cdsContato->SetValue(QStringLiteral("STATUS"), QStringLiteral("Alt"));
    } else {
        cdsContato->Append();
        // The code is drawn when the row is added and not when it is saved, so the row can be
        // found by COD while still pending.
        cdsContato->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("CONTATO"), true));
        cdsContato->SetValue(QStringLiteral("DTCAD"), dataSessao());
        cdsContato->SetValue(QStringLiteral("STATUS"), QStringLiteral("Ins"));
    }
    cdsContato->SetValue(QStringLiteral("ESTAB_COD"), codigoEstab());
    cdsContato->SetValue(QStringLiteral("NOME"), nome);
    // Blank boxes are stored as null, so an empty document number is not mistaken for one that was
    // given.
    const auto ouNulo = [](const QLineEdit* e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed()); };
    cdsContato->SetValue(QStringLiteral("RG"), ouNulo(edtRGContato));
    cdsContato->SetValue(QStringLiteral("CPF"), ouNulo(edtCPFContato));
    cdsContato->SetValue(QStringLiteral("FONE"), ouNulo(edtFoneContato));
    cdsContato->SetValue(QStringLiteral("USUARIO_COD"), usuario());
    cdsContato->SetValue(QStringLiteral("RESPONS"), chkResponsavel->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    cdsContato->Post();
    // Forgets the contact under edit; otherwise the next one typed would overwrite it instead of
    // being added.
    m_contatoEditado = QVariant();
    for (QLineEdit* e : {edtNomeContato, edtRGContato, edtCPFContato, edtFoneContato}) e->clear();
    chkResponsavel->setChecked(false);
    // A contact turned from "Ret" to "Alt" has to pass the filter again to come back into the
    // grid.
    static_cast<TFiltroContato*>(m_filtroContato)->Atualiza();
    FocaControle(edtNomeContato);
}

void TfrmEstabelecimento::dbgContatoDblClick()
{
    const int l = linhaAtual(dbgContato);
    if (SomenteLeitura || l < 0) return;
    // Text in the name box means a contact is still being entered. Taking another would overwrite
    // it, and if it was itself a "Ret" row it would stay hidden.
    if (!edtNomeContato->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Já existe um Contato em inclusão ou alteração"));
        return;
    }
    cdsContato->SetRecNo(l + 1);
    // The code is read before the row may be deleted below.
    m_contatoEditado = cdsContato->Value(QStringLiteral("COD"));
    edtNomeContato->setText(cdsContato->FieldByName(QStringLiteral("NOME"))->AsString());
    edtRGContato->setText(cdsContato->FieldByName(QStringLiteral("RG"))->AsString());
    edtCPFContato->setText(cdsContato->FieldByName(QStringLiteral("CPF"))->AsString());
    edtFoneContato->setText(cdsContato->FieldByName(QStringLiteral("FONE"))->AsString());
    chkResponsavel->setChecked(cdsContato->FieldByName(QStringLiteral("RESPONS"))->AsString() == QLatin1String("S"));
    // A contact added in this session is not in the database yet, so its pending row is simply
    // removed and typed again. A stored one must stay, hidden by "Ret", so that adding it back
    // becomes an update with the same code.
    if (cdsContato->FieldByName(QStringLiteral("STATUS"))->AsString() == QLatin1String("Ins")) {
        cdsContato->Delete();
    } else {
        cdsContato->Edit();
        cdsContato->SetValue(QStringLiteral("STATUS"), QStringLiteral("Ret"));
        cdsContato->Post();
    }
    static_cast<TFiltroContato*>(m_filtroContato)->Atualiza();
    FocaControle(edtNomeContato);
}

void TfrmEstabelecimento::btnRemoveContatoClick()
{
    const int l = linhaAtual(dbgContato);
    if (SomenteLeitura || l < 0 || TFuncaoGeral::CancelaExclusao()) return;
    cdsContato->SetRecNo(l + 1);
    cdsContato->Delete();
    static_cast<TFiltroContato*>(m_filtroContato)->Atualiza();
}

// ---------------------------------------------------------------- hand-overs

void TfrmEstabelecimento::abreJanela(const QString& nome, int codigo)
{
    TFuncaoConfig::AbreForm(nome, dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
    // The window was just opened by name and is looked up by the same name. If it is not found or
    // does not accept an establishment, the cast gives null and the code is not handed over.
    if (auto* janela = dynamic_cast<IRecebeEstabelecimento*>(TFuncaoConfig::LocalizaForm(nome)))
        janela->NovoParaEstabelecimento(codigo);
}

void TfrmEstabelecimento::btnIncluirVisitaClick()
{
    if (desativado()) return;
    // Only the configured value "N" chooses frmVisita2; with anything else frmVisita opens. The
    // process button reads the same setting, so both follow the same choice.
    const bool antiga = TFuncaoConfig::LeConfigAux(QStringLiteral("Vigilancia_Nova"), QStringLiteral("F")) == QLatin1String("N");
    abreJanela(antiga ? QStringLiteral("frmVisita2") : QStringLiteral("frmVisita"), codigoEstab());
}

void TfrmEstabelecimento::btnEmitirAlvaraClick()
{
    if (desativado()) return;
    abreJanela(QStringLiteral("frmEmissaoAlvara"), codigoEstab());
}

void TfrmEstabelecimento::btnIncluirProcessoClick()
{
    if (desativado()) return;
    const bool antiga = TFuncaoConfig::LeConfigAux(QStringLiteral("Vigilancia_Nova"), QStringLiteral("F")) == QLatin1String("N");
    abreJanela(antiga ? QStringLiteral("frmProcEvolutivo") : QStringLiteral("frmProcesso"), codigoEstab());
}

// ---------------------------------------------------------------- vehicles

void TfrmEstabelecimento::edtCodVeiculoExit()
{
    // Emptied before the search, so an unknown code does not keep the description and plate of the
    // vehicle looked up before.
    edtDescrVeiculo->clear();
    edtPlacaVeiculo->clear();
    const QString c = edtCodVeiculo->text().trimmed();
    if (c.isEmpty()) return;
    const QVector<QVariantList> r = dmConexao->SQLConexao.select(
        QStringLiteral("select DESCRICAO, PLACA from VEICULOS where COD = ? and TIPO = 'V'"), {c.toLongLong()});
    if (r.isEmpty()) return;
    edtDescrVeiculo->setText(r.first().value(0).toString());
    edtPlacaVeiculo->setText(r.first().value(1).toString());
}

void TfrmEstabelecimento::spbtnPesqVeiculoClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descricao do Veículo"), QStringLiteral("E"), 250);
    const QString c = p->Pesquisa(QStringLiteral("Veículos"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                  QStringLiteral("select Cod, Placa, Descricao from VEICULOS where ATIVO = 'S' and TIPO = 'V' "
                                                 "order by Descricao"),
                                  false);
    if (c.isEmpty()) return;
    edtCodVeiculo->setText(c);
    edtCodVeiculoExit();
    FocaControle(btnAdicionaVeiculo);
}

void TfrmEstabelecimento::spbtnCriaVeiculoClick()
{
    // Set before the window opens, so the type is already in place when that window starts.
    if (dmConexao) dmConexao->TipoVeiculo = QStringLiteral("V");
    TFuncaoConfig::AbreForm(QStringLiteral("frm_veiculo_tr"), 0, 0, 0);
}

void TfrmEstabelecimento::btnAdicionaVeiculoClick()
{
    if (SomenteLeitura) return;
    const QString c = edtCodVeiculo->text().trimmed();
    if (c.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do Veículo inválido."), edtCodVeiculo);
        return;
    }
    // One link for each vehicle: the licences hang from the link, so a second one would split them
    // between two rows for the same vehicle.
    if (cdsVeiculo->Locate(QStringLiteral("VEICULO_COD"), c.toInt())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Veículo já incluído."), edtCodVeiculo);
        return;
    }
    cdsVeiculo->Append();
    // The link gets its code at once because a licence may be added for it before anything is
    // saved, and that licence stores this code.
    cdsVeiculo->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("ESTAB_VEICULO"), true));
    cdsVeiculo->SetValue(QStringLiteral("VEICULO_COD"), c.toInt());
    cdsVeiculo->SetValue(QStringLiteral("ESTAB_COD"), codigoEstab());
    cdsVeiculo->SetValue(QStringLiteral("DATA"), dataSessao());
    cdsVeiculo->SetValue(QStringLiteral("USUARIO_COD"), usuario());
    // Description and plate belong to VEICULOS. They are copied for the grid and for the licence
    // rows, which take them from this list.
    cdsVeiculo->SetValue(QStringLiteral("DESCRICAO"), edtDescrVeiculo->text());
    cdsVeiculo->SetValue(QStringLiteral("PLACA"), edtPlacaVeiculo->text());
    cdsVeiculo->Post();
    for (QLineEdit* e : {edtCodVeiculo, edtDescrVeiculo, edtPlacaVeiculo}) e->clear();
}

// The link goes with the transport licences written for it.
void TfrmEstabelecimento::btnRemoveVeiculoClick()
{
    const int l = linhaAtual(dbgVeiculo);
    if (SomenteLeitura || l < 0 || TFuncaoGeral::CancelaExclusao()) return;
    cdsVeiculo->SetRecNo(l + 1);
    // The licences refer to the link's own code and not to the vehicle's, so the code is kept
    // before the link is deleted.
    const QVariant link = cdsVeiculo->Value(QStringLiteral("COD"));
    // Goes backwards because a deletion moves the following rows up. If rows 2 and 3 both match,
    // going forward would delete 2, turn 3 into 2 and then look at 3, leaving one licence behind.
    for (int i = cdsLicenca->RecordCount(); i >= 1; --i) {
        cdsLicenca->SetRecNo(i);
        if (cdsLicenca->Value(QStringLiteral("ESTAB_VEICULO_COD")).toLongLong() == link.toLongLong()) cdsLicenca->Delete();
    }
    cdsVeiculo->SetRecNo(l + 1);
    cdsVeiculo->Delete();
    // The rows after the deleted one have moved, so the stored position could now name another
    // vehicle.
    m_veiculoAtual = -1;
    edtVeiculoAtual->clear();
}

void TfrmEstabelecimento::btnLicencaClick()
{
    const int l = linhaAtual(dbgVeiculo);
    if (cdsVeiculo->RecordCount() == 0) return;
    // Without a selected line the first vehicle is used; the check above has already made sure
    // there is one.
    m_veiculoAtual = l < 0 ? 0 : l;
    cdsVeiculo->SetRecNo(m_veiculoAtual + 1);
    edtLicVeiculo->setText(cdsVeiculo->FieldByName(QStringLiteral("VEICULO_COD"))->AsString());
    edtLicPlaca->setText(cdsVeiculo->FieldByName(QStringLiteral("PLACA"))->AsString());
    // Storing the position does not change the grid's selection, so the signal that refreshes the
    // box would not fire by itself.
    VeiculoAtualMudou();
    FocaControle(edtLicAno);
}

// The box beside the licences names the vehicle the licence box works on.
// The licences of every vehicle stay listed, so none added is lost.
void TfrmEstabelecimento::VeiculoAtualMudou()
{
    // A vehicle chosen for the licence box prevails over the line selected in the grid; the
    // selection counts while none has been chosen.
    const int l = m_veiculoAtual >= 0 ? m_veiculoAtual : linhaAtual(dbgVeiculo);
    // Covers a position beyond the end of the list. With no licence listed there is nothing for
    // the box to describe, so it stays empty too.
    if (l < 0 || l >= cdsVeiculo->RecordCount() || cdsLicenca->RecordCount() == 0) {
        edtVeiculoAtual->clear();
        return;
    }
    const auto valor = [this, l](const char* f) { return cdsVeiculo->RowValue(l, cdsVeiculo->FieldByName(QLatin1String(f))->Index()).toString(); };
    // Shows, for example, "ABC1D23   Caminhão": plate, three blanks, description.
    edtVeiculoAtual->setText(valor("PLACA") + QStringLiteral("   ") + valor("DESCRICAO"));
}

// Checks that the vehicle typed is linked to this establishment and makes it the current one.
// False means it is not, with the message already shown; an empty box gives true, so callers that
// need a vehicle must test for that themselves.
bool TfrmEstabelecimento::edtLicVeiculoExit()
{
    const QString c = edtLicVeiculo->text().trimmed();
    if (c.isEmpty()) return true;
    const int iVeic = cdsVeiculo->FieldByName(QStringLiteral("VEICULO_COD"))->Index();
    int achado = -1;
    // Searches the list in memory and not the table, so a vehicle added a moment ago and not yet
    // saved is accepted.
    for (int i = 0; i < cdsVeiculo->RecordCount(); ++i)
        if (cdsVeiculo->RowValue(i, iVeic).toString() == c) achado = i;
    if (achado < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este veículo não pertence a este estabelecimento"), edtLicVeiculo);
        return false;
    }
    m_veiculoAtual = achado;
    const QVector<QVariantList> r = dmConexao->SQLConexao.select(
        QStringLiteral("select DESCRICAO, PLACA from VEICULOS where COD = ? and TIPO = 'V'"), {c.toLongLong()});
    edtLicPlaca->setText(r.isEmpty() ? QString() : r.first().value(1).toString());
    VeiculoAtualMudou();
    return true;
}

void TfrmEstabelecimento::spbtnPesqLicVeiculoClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descricao do Veículo"), QStringLiteral("E"), 250);
    // Fills the "?" of the query below. That query reads the database, so a vehicle linked but not
    // yet saved is missing from the search, though its code can still be typed.
    p->Parametros = {codigoEstab()};
    const QString c = p->Pesquisa(QStringLiteral("Veículos"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                  QStringLiteral("select v.Cod, v.Placa, v.Descricao from VEICULOS v join ESTAB_VEICULO ev on "
                                                 "ev.VEICULO_COD = v.COD where v.ATIVO = 'S' and v.TIPO = 'V' and ev.ESTAB_COD = ? "
                                                 "order by v.Descricao"),
                                  false);
    if (c.isEmpty()) return;
    edtLicVeiculo->setText(c);
    // Goes on to the year only if the vehicle was accepted; otherwise the message has already
    // pointed back to the vehicle box.
    if (edtLicVeiculoExit()) FocaControle(edtLicAno);
}

void TfrmEstabelecimento::edtLicAnoEnter()
{
    if (edtLicAno->text().trimmed().isEmpty()) edtLicAno->setText(QString::number(dataSessao().year()));
}

void TfrmEstabelecimento::edtLicEmissaoEnter()
{
    if (TFuncaoGeral::DataVazia(edtLicEmissao->text())) edtLicEmissao->setText(TFuncaoGeral::FormataData(dataSessao()));
}

// The next number of the year counts the saved licences and those still
// pending in this window.
void TfrmEstabelecimento::edtLicNumeroEnter()
{
    const QString ano = edtLicAno->text().trimmed();
    // A number already typed is respected, and without a year there is no sequence to continue.
    if (!edtLicNumero->text().trimmed().isEmpty() || ano.isEmpty()) return;
    // COALESCE makes a year without licences start from 0, so its first number is 1.
    int maior = dmConexao->SQLConexao
                    .selectValue(QStringLiteral("select coalesce(max(NUMERO), 0) from VSALVARA_VEICULO where ANO = ?"), {ano.toInt()})
                    .toInt();
    const int iAno = cdsLicenca->FieldByName(QStringLiteral("ANO"))->Index();
    const int iNum = cdsLicenca->FieldByName(QStringLiteral("NUMERO"))->Index();
    // Pending licences are not in the table yet, so they are counted from the list. With 41 as the
    // highest saved and 42 waiting here for the same year, the proposal is 43; without this loop
    // it would be 42 again.
    for (int i = 0; i < cdsLicenca->RecordCount(); ++i)
        if (cdsLicenca->RowValue(i, iAno).toInt() == ano.toInt()) maior = std::max(maior, cdsLicenca->RowValue(i, iNum).toInt());
    edtLicNumero->setText(QString::number(maior + 1));
}

void TfrmEstabelecimento::btnAdicionaLicencaClick()
{
    if (SomenteLeitura) return;
    if (edtLicVeiculo->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do Veículo inválido."), edtLicVeiculo);
        return;
    }
    // Repeats the check and, more importantly, sets m_veiculoAtual, from which the row below is
    // read.
    if (!edtLicVeiculoExit()) return;
    if (edtLicAno->text().trimmed().isEmpty() || edtLicNumero->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ano ou Número da Licença não preenchidos."), edtLicAno);
        return;
    }
    // The validity date is required, while the issue date may be left empty and is then stored
    // without a value.
    if (!TFuncaoGeral::DataValida(edtLicValidade->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Validade não preenchida."), edtLicValidade);
        return;
    }
    // Reads the current vehicle's row. It relies on edtLicVeiculoExit having just succeeded with a
    // filled box, which leaves a position inside the list.
    const auto veic = [this](const char* f) {
        return cdsVeiculo->RowValue(m_veiculoAtual, cdsVeiculo->FieldByName(QLatin1String(f))->Index());
    };
    cdsLicenca->Append();
    cdsLicenca->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("VSALVARA_VEICULO"), true));
    // The licence belongs to the link between establishment and vehicle. The vehicle code,
    // description and plate that follow are there for display.
    cdsLicenca->SetValue(QStringLiteral("ESTAB_VEICULO_COD"), veic("COD"));
    cdsLicenca->SetValue(QStringLiteral("VEICULO_COD"), veic("VEICULO_COD"));
    cdsLicenca->SetValue(QStringLiteral("DESCRICAO"), veic("DESCRICAO"));
    cdsLicenca->SetValue(QStringLiteral("PLACA"), veic("PLACA"));
    cdsLicenca->SetValue(QStringLiteral("ANO"), edtLicAno->text().trimmed().toInt());
    cdsLicenca->SetValue(QStringLiteral("NUMERO"), edtLicNumero->text().trimmed().toInt());
    cdsLicenca->SetValue(QStringLiteral("DTEMISSAO"), dataDe(edtLicEmissao));
    cdsLicenca->SetValue(QStringLiteral("DTVALIDADE"), dataDe(edtLicValidade));
    cdsLicenca->SetValue(QStringLiteral("USUARIO_COD"), usuario());
    cdsLicenca->Post();
    // The two dates stay in their boxes, so several licences issued on the same day need them
    // typed once. The number is cleared, so entering the box proposes the next one.
    for (QLineEdit* e : {edtLicVeiculo, edtLicPlaca, edtLicAno, edtLicNumero}) e->clear();
    // With the first licence added the list is no longer empty, and the box can now name the
    // vehicle.
    VeiculoAtualMudou();
}

void TfrmEstabelecimento::btnRemoveLicencaClick()
{
    const int l = linhaAtual(dbgLicenca);
    if (SomenteLeitura || l < 0 || TFuncaoGeral::CancelaExclusao()) return;
    cdsLicenca->SetRecNo(l + 1);
    cdsLicenca->Delete();
}

void TfrmEstabelecimento::btnEmissLicencaClick()
{
    const int l = linhaAtual(dbgLicenca);
    if (l < 0 || l >= cdsLicenca->RecordCount()) return;
    const auto valor = [this, l](const char* f) { return cdsLicenca->RowValue(l, cdsLicenca->FieldByName(QLatin1String(f))->Index()); };
    // The licence goes to the report by its year and number. Window and button names are passed
    // too, and the right-click menu is built with the same window name and button.
    ReportGenerator()->Imprimir(objectName(), btnEmissLicenca->objectName(), ReportGenerator()->GetNomeDocumento(),
                                {QStringLiteral("ANO"), QStringLiteral("NUMERO")}, {valor("ANO"), valor("NUMERO")});
}

// ---------------------------------------------------------------- certificates

void TfrmEstabelecimento::edtCodFornecExit()
{
    // Returns the notes to an empty, editable state, undoing the read-only view left by
    // dbgPragaClick. It happens whenever the company box is left, so notes typed before choosing
    // the company are cleared.
    mmPraga->clear();
    mmPraga->setReadOnly(false);
    mmPraga->setStyleSheet(QString());
    const QString c = edtCodFornec->text().trimmed();
    // Only suppliers of type 'Serviço' are recognised; any other code leaves the name empty, as an
    // unknown one does.
    edtNomeFornec->setText(c.isEmpty() ? QString()
                                       : dmConexao->SQLConexao
                                             .selectValue(QStringLiteral("select NOME_FORNECEDORES from FORNECEDORES where "
                                                                         "CODI_FORNECEDORES = ? and TIPO = 'Serviço'"),
                                                          {c.toLongLong()})
                                             .toString());
}

void TfrmEstabelecimento::spbtnPesqFornecClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codi_Fornecedores"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome_Fornecedores"), QStringLiteral("Nome do Fornecedor"), QStringLiteral("E"), 310);
    const QString c = p->Pesquisa(QStringLiteral("Fornecedor"), QStringLiteral("Codi_Fornecedores"), QStringLiteral("Nome_Fornecedores"),
                                  QStringLiteral("select Codi_Fornecedores, Nome_Fornecedores from FORNECEDORES where "
                                                 "TIPO = 'Serviço' order by Nome_Fornecedores"),
                                  false);
    if (c.isEmpty()) return;
    edtCodFornec->setText(c);
    edtCodFornecExit();
    FocaControle(btnAdicionaPraga);
}

void TfrmEstabelecimento::spbtnCriaFornecClick()
{
    if (dmConexao) dmConexao->TipoFornecedor = QStringLiteral("Serv");
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadFornecedor"), 0, 0, 0);
}

void TfrmEstabelecimento::DataCertificadoEnter(QLineEdit* edit)
{
    if (TFuncaoGeral::DataVazia(edit->text())) edit->setText(TFuncaoGeral::FormataData(dataSessao()));
}

// Period messages and the one-week warning; neither blocks anything.
void TfrmEstabelecimento::ValidadeCertificadoExit(QLineEdit* emissao, QLineEdit* validade)
{
    // An invalid period has its own message, so the one-week warning is not added to it.
    if (TFuncaoGeral::PeriodoInvalido(emissao, validade)) return;
    // Counts the days between the two dates: from the 1st to the 7th is 6 and warns, from the 1st
    // to the 8th is 7 and does not.
    if (TFuncaoGeral::TextoParaData(emissao->text()).daysTo(TFuncaoGeral::TextoParaData(validade->text())) < 7)
        TFuncaoGeral::Mensagem(QStringLiteral("Data de validade deve superior a 1 semana"));
}

void TfrmEstabelecimento::btnAdicionaPragaClick()
{
    if (SomenteLeitura) return;
    const QString c = edtCodFornec->text().trimmed();
    if (c.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do Fornecedor inválido."), edtCodFornec);
        return;
    }
    // May be empty. Two missing dates compare as equal, so the same company cannot be entered
    // twice without a date.
    const QVariant emissao = dataDe(edtPragaEmissao);
    const int iF = cdsPraga->FieldByName(QStringLiteral("FORNEC_COD"))->Index();
    const int iD = cdsPraga->FieldByName(QStringLiteral("DTEMISS"))->Index();
    // The same company may appear again with another issue date, which is how a renewed
    // certificate is recorded beside the previous one.
    for (int i = 0; i < cdsPraga->RecordCount(); ++i)
        if (cdsPraga->RowValue(i, iF).toString() == c && cdsPraga->RowValue(i, iD).toDate() == emissao.toDate()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Fornecedor já incluído nesta data."), edtCodFornec);
            return;
        }
    cdsPraga->Append();
    // The fire brigade rows draw from this same generator, since both kinds are stored in one
    // table and must not share a code.
    cdsPraga->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("ESTAB_PRAGA"), true));
    cdsPraga->SetValue(QStringLiteral("ESTAB_COD"), codigoEstab());
    cdsPraga->SetValue(QStringLiteral("FORNEC_COD"), c.toInt());
    // The name comes from the suppliers table when the list is read, so the new row carries it for
    // the grid.
    cdsPraga->SetValue(QStringLiteral("NOME_FORNECEDORES"), edtNomeFornec->text());
    cdsPraga->SetValue(QStringLiteral("DTEMISS"), emissao);
    cdsPraga->SetValue(QStringLiteral("DTVALID"), dataDe(edtPragaValidade));
    cdsPraga->SetValue(QStringLiteral("OBSV"), mmPraga->toPlainText());
    cdsPraga->SetValue(QStringLiteral("TIPO"), QStringLiteral("P"));
    cdsPraga->SetValue(QStringLiteral("USUARIO_COD"), usuario());
    cdsPraga->Post();
    for (QLineEdit* e : {edtCodFornec, edtNomeFornec, edtPragaEmissao, edtPragaValidade}) e->clear();
    mmPraga->clear();
}

void TfrmEstabelecimento::btnRemovePragaClick()
{
    const int l = linhaAtual(dbgPraga);
    if (SomenteLeitura || l < 0 || TFuncaoGeral::CancelaExclusao()) return;
    cdsPraga->SetRecNo(l + 1);
    cdsPraga->Delete();
}

void TfrmEstabelecimento::dbgPragaClick()
{
    const int l = linhaAtual(dbgPraga);
    // Shows a certificate's notes only while nothing is being entered, so a click on the grid does
    // not overwrite text being typed.
    if (!edtCodFornec->text().trimmed().isEmpty() || !mmPraga->toPlainText().isEmpty() || l < 0) return;
    mmPraga->setPlainText(cdsPraga->RowValue(l, cdsPraga->FieldByName(QStringLiteral("OBSV"))->Index()).toString());
    mmPraga->setStyleSheet(QStringLiteral("font-style: italic; color: green; font-size: 12pt;"));
    // The notes belong to a stored row, and typing here would not change it. The different style
    // and the lock last until the company box is left or its search returns a choice.
    mmPraga->setReadOnly(true);
}

void TfrmEstabelecimento::btnAdicionaBombeiroClick()
{
    if (SomenteLeitura) return;
    if (mmBombeiro->toPlainText().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição do alvará inválida."), mmBombeiro);
        return;
    }
    // There is no company to tell these certificates apart, so the issue date alone does it: one
    // for each date, and at most one without a date.
    const QVariant emissao = dataDe(edtBombEmissao);
    const int iD = cdsBombeiro->FieldByName(QStringLiteral("DTEMISS"))->Index();
    for (int i = 0; i < cdsBombeiro->RecordCount(); ++i)
        if (cdsBombeiro->RowValue(i, iD).toDate() == emissao.toDate()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Data de Emissão já incluída."), edtBombEmissao);
            return;
        }
    const QString texto = mmBombeiro->toPlainText();
    cdsBombeiro->Append();
    cdsBombeiro->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("ESTAB_PRAGA"), true));
    cdsBombeiro->SetValue(QStringLiteral("ESTAB_COD"), codigoEstab());
    cdsBombeiro->SetValue(QStringLiteral("DTEMISS"), emissao);
    cdsBombeiro->SetValue(QStringLiteral("DTVALID"), dataDe(edtBombValidade));
    cdsBombeiro->SetValue(QStringLiteral("OBSV"), texto);
    // Repeats what the query does, so a row just added looks in the grid as it will after
    // reloading: a text of 200 characters shows its first 80, while OBSV keeps it whole.
    cdsBombeiro->SetValue(QStringLiteral("OBSVGRID"), texto.left(80));
    // The mark that makes the row return to this list, and not to the pest control one, when the
    // lists are opened again.
    cdsBombeiro->SetValue(QStringLiteral("TIPO"), QStringLiteral("B"));
    cdsBombeiro->SetValue(QStringLiteral("USUARIO_COD"), usuario());
    cdsBombeiro->Post();
    mmBombeiro->clear();
    edtBombEmissao->clear();
    edtBombValidade->clear();
    FocaControle(mmBombeiro);
}

void TfrmEstabelecimento::btnRemoveBombeiroClick()
{
    const int l = linhaAtual(dbgBombeiro);
    if (SomenteLeitura || l < 0 || TFuncaoGeral::CancelaExclusao()) return;
    cdsBombeiro->SetRecNo(l + 1);
    cdsBombeiro->Delete();
}
