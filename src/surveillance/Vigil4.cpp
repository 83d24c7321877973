/*
 * Edits the register of establishments: the record itself on one tab, and its activities, visits,
 * permits and process history on the other. The constructor builds the screen and binds it to
 * cdsEstab, the base form's own dataset, while four smaller datasets are reopened by
 * CarregaDetalhes for the current code. Changes to the establishment and its secondary activities
 * stay in memory until SalvaPendencias validates them and Aplica sends both together. A deletion
 * takes another path: ConfirmaExclusao leaves a flag and a code that Aplica then uses for direct
 * SQL. The buttons for visits, permits and processes open other forms on the current
 * establishment.
 */
#include "Vigil4.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCheckDocumento.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEmissaoAlvara.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UImportaEstabTributo.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"
#include "UTributos_Insere.h"
#include "UVigilancia.h"
#include "Vigil7.h"
#include "Vigil8.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmEstabel2);

namespace {
const QString kTabela = QStringLiteral("ESTAB");
const QString kChave = QStringLiteral("COD");
const QString kDesativado = QStringLiteral("O estabelecimento está desativado.\nVerifique a data de fim das atividades.");
// Looks the connection up at each call, so nothing is read from dmConexao while the file's
// constants are being initialised. It dereferences dmConexao without a test, so the data module
// must exist by then.
DbConnection& conexao() { return dmConexao->SQLConexao; }
// Builds a list that is read only and selects one whole row at a time. btnMenosAtivClick relies on
// this when it takes the current index as the row to remove, and without edit triggers a double
// click on a visit opens no cell editor.
QTableView* grade(QWidget* parent, const char* nome)
{
    auto* g = componente<QTableView>(parent, nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

// The base constructor has to run first: the code below uses its dataset, name box, label, buttons
// and layout at once. The datasets come before the fields because each field is bound to cdsEstab
// as it is created, and the connections come last because they refer to finished widgets.
TfrmEstabel2::TfrmEstabel2(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsEstab"), QStringLiteral("COD"), QStringLiteral("RAZAO"))
{
    setObjectName(QStringLiteral("frmEstabel2"));
    setWindowTitle(QStringLiteral("Cadastro de Estabelecimentos"));
    // This is a second name for the base form's dataset and not another dataset, so whatever the
    // base class does to cdsCadastro shows here, and the reverse.
    cdsEstab = cdsCadastro;
    // The register read by code, as the current establishment register.
    cdsEstab->SetKeyedNavigation(QStringLiteral("ESTAB"), QStringLiteral("COD"));
    // A code that is already taken is not reported to the user here. It only raises
    // m_conflitoChave, which Aplica hands to AplicaComChaveLivre so that the save can go on with
    // another code. Other errors are shown at once.
    cdsEstab->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    // The select joins two tables for the sake of the description, so the table to update is named
    // explicitly. The key is the pair of establishment and activity, since neither column alone
    // identifies a row. The parameter is filled in by CarregaDetalhes.
    cdsAtiSec = new TClientDataSet(this, QStringLiteral("cdsAtiSec"));
    cdsAtiSec->CommandText = QStringLiteral("SELECT ASE.CODATI, ASE.CODESTAB, AE.DESCR FROM ATISEC ASE, ATIESTAB AE "
                                            "WHERE AE.CODIGO = ASE.CODATI AND ASE.CODESTAB = ?");
    cdsAtiSec->UpdateTableName = QStringLiteral("ATISEC");
    cdsAtiSec->SetKeyFields({QStringLiteral("CODESTAB"), QStringLiteral("CODATI")});
    // Keep codigo as the first column, because the double click on the visits grid reads the code
    // from column 0. The inner join lists a visit only when its type exists in tpvisita. This
    // dataset and the next two only feed grids and are not part of what Aplica sends.
    cdsVisitas = new TClientDataSet(this, QStringLiteral("cdsVisitas"));
    cdsVisitas->CommandText = QStringLiteral("select v.codigo, v.data, t.descricao from vsalvara v, tpvisita t "
                                             "where t.codigo = v.tipo and v.estab = ? order by v.data");
    cdsAlvaras = new TClientDataSet(this, QStringLiteral("cdsAlvaras"));
    cdsAlvaras->CommandText = QStringLiteral("select dthem, dtval, modelo, retirador from emalvara where estab = ? order by dthem");
    cdsEvolucao = new TClientDataSet(this, QStringLiteral("cdsEvolucao"));
    cdsEvolucao->CommandText = QStringLiteral("select data, descricao from evalvara where codestab = ? order by data");

    // The base form's name box is reused for the company name and its object name is changed, so a
    // findChild for the old name no longer finds it.
    dbedtRazao = dbedtNome;
    dbedtRazao->setObjectName(QStringLiteral("dbedtRazao"));
    lblNome->setText(QStringLiteral("Razão Social:"));
    btnGravar->setText(QStringLiteral("Gravar"));
    btnCancelar->setText(QStringLiteral("Cancelar"));
    pgcPrincipal = componente<QTabWidget>(this, "pgcPrincipal");
    auto* pag1 = new QWidget(pgcPrincipal);
    auto* pag2 = new QWidget(pgcPrincipal);
    pgcPrincipal->addTab(pag1, QStringLiteral("Cadastro / Adicionais"));
    pgcPrincipal->addTab(pag2, QStringLiteral("Atividades / Visitas / Alvarás / Process"));
    // The cast is unchecked, so the base form's layout must really be a QVBoxLayout. Index 1 puts
    // the tabs just after the first item of that layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, pgcPrincipal);

    // Page 1.
    auto* grpCad = new QGroupBox(QStringLiteral(" Cadastro "), pag1);
    auto* gc = new QGridLayout(grpCad);
    int lc = 0, cc = 0;
    // Places label and box side by side, two pairs to a grid row, moving the caller's row and
    // column on through the references. From row 0, column 0, the first pair fills columns 0 and 1
    // and sets c to 2; the second fills columns 2 and 3, then c returns to 0 and the row becomes
    // 1. A null coluna leaves the box unbound.
    auto campo = [&](QGridLayout* g, int& l, int& c, QWidget* pai, const char* nome, const QString& legenda, const char* coluna) {
        auto* e = componente<QLineEdit>(pai, nome);
        g->addWidget(rotulo(legenda, e, pai), l, c);
        g->addWidget(e, l, c + 1);
        if (c == 0) c = 2; else { c = 0; ++l; }
        if (coluna) DataBinding::bindEdit(e, cdsEstab, QLatin1String(coluna));
        return e;
    };
    dbedtNCad = campo(gc, lc, cc, grpCad, "dbedtNCad", QStringLiteral("Cadastro Nº:"), "NCAD");
    dbedtCNPJ = campo(gc, lc, cc, grpCad, "dbedtCNPJ", QStringLiteral("CNPJ:"), "CNPJ");
    dbedtCPF = campo(gc, lc, cc, grpCad, "dbedtCPF", QStringLiteral("CPF:"), "CPF");
    dbedtRG = campo(gc, lc, cc, grpCad, "dbedtRG", QStringLiteral("RG:"), "RG");
    dbedtIE = campo(gc, lc, cc, grpCad, "dbedtIE", QStringLiteral("Inscrição Estadual:"), "IE");
    dbedtNFantasia = campo(gc, lc, cc, grpCad, "dbedtNFantasia", QStringLiteral("Nome Fantasia:"), "NFANTASIA");
    dbedtCEP = campo(gc, lc, cc, grpCad, "dbedtCEP", QStringLiteral("CEP:"), "CEP");
    dbedtUF = campo(gc, lc, cc, grpCad, "dbedtUF", QStringLiteral("UF:"), "UF");
    dbedtDtSol = campo(gc, lc, cc, grpCad, "dbedtDtSol", QStringLiteral("Data Solicitação:"), "DTSOL");
    dbedtDtVal = campo(gc, lc, cc, grpCad, "dbedtDtVal", QStringLiteral("Data Validade:"), "DTVAL");
    dbedtDtEm = campo(gc, lc, cc, grpCad, "dbedtDtEm", QStringLiteral("Data Emissão:"), "DTEM");
    dbedtDtUR = campo(gc, lc, cc, grpCad, "dbedtDtUR", QStringLiteral("Data Renovação:"), "DTUR");
    dbedtEconomico = campo(gc, lc, cc, grpCad, "dbedtEconomico", QStringLiteral("Econômico:"), "ECONOMICO");
    dbedtNum = campo(gc, lc, cc, grpCad, "dbedtNum", QStringLiteral("Numero:"), "NUM");
    dbedtDtSusp = campo(gc, lc, cc, grpCad, "dbedtDtSusp", QStringLiteral("Data Suspensão:"), "DTSUSP");
    dbedtIM = campo(gc, lc, cc, grpCad, "dbedtIM", QStringLiteral("Inscrição Municipal:"), "IM");
    dbedtNrAlvara = campo(gc, lc, cc, grpCad, "dbedtNrAlvara", QStringLiteral("Nº Alvará:"), "NRALVARA");
    dbedtSala = campo(gc, lc, cc, grpCad, "dbedtSala", QStringLiteral("Complemento:"), "SALA");
    // A CNPJ has 14 digits, a CPF 11 and a CEP 8 when written without punctuation. IniciaRegistro
    // brings the default CEP to the same form before storing it.
    Vigilancia::SoDigitos(dbedtCNPJ, 14);
    Vigilancia::SoDigitos(dbedtCPF, 11);
    Vigilancia::SoDigitos(dbedtCEP, 8);
    dbedtEconomico->setReadOnly(true);
    // Closes a half-filled row so that the address lines start on a fresh one. The 18 fields above
    // fill nine rows exactly, leaving lc at 9 and cc at 0, so this acts only once the number of
    // fields becomes odd.
    if (cc != 0) { cc = 0; ++lc; }
    // Builds one full-width row with code box, search button, create button and name box, and
    // hands the last three back through the reference parameters. Only the code is bound to the
    // dataset; the name is looked up by CarregaDetalhes. The event filter is installed here, which
    // is why these boxes are absent from the list further down.
    auto endereco = [&](const char* nome, const char* pesq, const char* cria, const char* nomeNome, const QString& legenda,
                        const char* coluna, QToolButton*& bPesq, QToolButton*& bCria, QLineEdit*& eNome) {
        auto* e = componente<QLineEdit>(grpCad, nome);
        e->setMaximumWidth(80);
        Vigilancia::SoDigitos(e, 12);
        bPesq = Vigilancia::BotaoPesquisa(grpCad, pesq, QStringLiteral("..."));
        bCria = Vigilancia::BotaoPesquisa(grpCad, cria, QStringLiteral("+"));
        eNome = componente<QLineEdit>(grpCad, nomeNome);
        // The name is derived from the code, so it can be neither typed nor reached with Tab. Text
        // entered here would be lost at the next lookup.
        eNome->setReadOnly(true);
        eNome->setFocusPolicy(Qt::NoFocus);
        gc->addWidget(rotulo(legenda, e, grpCad), lc, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{e, bPesq, bCria, eNome}) h->addWidget(w);
        gc->addLayout(h, lc++, 1, 1, 3);
        DataBinding::bindEdit(e, cdsEstab, QLatin1String(coluna));
        e->installEventFilter(this);
        return e;
    };
    dbedtBairro = endereco("dbedtBairro", "spbtnPesqBairro", "spbtnCriaBairro", "edtNomeBairro", QStringLiteral("Bairro:"), "BAIRRO",
                           spbtnPesqBairro, spbtnCriaBairro, edtNomeBairro);
    dbedtLograd = endereco("dbedtLograd", "spbtnPesqLograd", "spbtnCriaLograd", "edtNomeLograd", QStringLiteral("Logradouro:"), "LOGRAD",
                           spbtnPesqLograd, spbtnCriaLograd, edtNomeLograd);
    dbchkAtivo = botao<QCheckBox>(grpCad, "dbchkAtivo", QStringLiteral("Ativo"));
    gc->addWidget(dbchkAtivo, lc++, 1);
    DataBinding::bindCheckBox(dbchkAtivo, cdsEstab, QStringLiteral("ATIVO"));
    auto* grpAdic = new QGroupBox(QStringLiteral(" Adicionais "), pag1);
    auto* ga = new QGridLayout(grpAdic);
    int la = 0, ca = 0;
    dbedtRTec = campo(ga, la, ca, grpAdic, "dbedtRTec", QStringLiteral("Respons. Técnico:"), "RTEC");
    dbedtReg = campo(ga, la, ca, grpAdic, "dbedtReg", QStringLiteral("Registro:"), "REG");
    dbedtOExp = campo(ga, la, ca, grpAdic, "dbedtOExp", QStringLiteral("Órgão Exped.:"), "OEXP");
    dbedtCPFRes = campo(ga, la, ca, grpAdic, "dbedtCPFRes", QStringLiteral("CPF:"), "CPFRES");
    Vigilancia::SoDigitos(dbedtCPFRes, 11);
    dbedtEscr = campo(ga, la, ca, grpAdic, "dbedtEscr", QStringLiteral("Escritório Contábil:"), "ESCR");
    dbedtEndere = campo(ga, la, ca, grpAdic, "dbedtEndere", QStringLiteral("Endereço:"), "ENDERE");
    dbedtFone = campo(ga, la, ca, grpAdic, "dbedtFone", QStringLiteral("Fone:"), "FONE");
    dbedtResp = campo(ga, la, ca, grpAdic, "dbedtResp", QStringLiteral("Responsável:"), "RESP");
    // Same rule as on the first group: the eight fields above end at row 4, column 0, and the
    // notes then take row 4 across the remaining columns.
    if (ca != 0) { ca = 0; ++la; }
    dbmemObs = componente<QPlainTextEdit>(grpAdic, "dbmemObs");
    // Without this, Tab would insert a tab character in the notes and keep the focus there.
    dbmemObs->setTabChangesFocus(true);
    dbmemObs->setMaximumHeight(60);
    ga->addWidget(rotulo(QStringLiteral("Observações:"), dbmemObs, grpAdic), la, 0);
    ga->addWidget(dbmemObs, la, 1, 1, 3);
    DataBinding::bindMemo(dbmemObs, cdsEstab, QStringLiteral("OBS"));
    auto* l1 = new QVBoxLayout(pag1);
    l1->addWidget(grpCad);
    l1->addWidget(grpAdic);

    // Page 2.
    dbedtAtip = componente<QLineEdit>(pag2, "dbedtAtip");
    dbedtAtip->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtAtip, 9);
    spbtnPesqAtip = Vigilancia::BotaoPesquisa(pag2, "spbtnPesqAtip", QStringLiteral("..."));
    spbtnCriaAtip = Vigilancia::BotaoPesquisa(pag2, "spbtnCriaAtip", QStringLiteral("+"));
    edtNomeAtip = componente<QLineEdit>(pag2, "edtNomeAtip");
    dbedtDtIni = componente<QLineEdit>(pag2, "dbedtDtIni");
    dbedtDtFim = componente<QLineEdit>(pag2, "dbedtDtFim");
    dbedtHorario = componente<QLineEdit>(pag2, "dbedtHorario");
    dbedtHorario->setMaxLength(90);
    // This box is not bound to a dataset. It only holds a code until btnMaisAtivClick checks it
    // and appends a row, so text left here is not saved with the establishment.
    edtCodAtiSec = componente<QLineEdit>(pag2, "edtCodAtiSec");
    edtCodAtiSec->setMaximumWidth(80);
    Vigilancia::SoDigitos(edtCodAtiSec, 9);
    edtNomeAtiSec = componente<QLineEdit>(pag2, "edtNomeAtiSec");
    for (QLineEdit* e : {edtNomeAtip, edtNomeAtiSec}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Both buttons carry the caption "Item", so the accessible names are what tells them apart by
    // text.
    btnMaisAtiv = botao<QPushButton>(pag2, "btnMaisAtiv", QStringLiteral("Item"));
    btnMaisAtiv->setAccessibleName(QStringLiteral("Item +"));
    btnMenosAtiv = botao<QPushButton>(pag2, "btnMenosAtiv", QStringLiteral("Item"));
    btnMenosAtiv->setAccessibleName(QStringLiteral("Item -"));
    dbgrdAtiSec = grade(pag2, "dbgrdAtiSec");
    dbgrdVisitas = grade(pag2, "dbgrdVisitas");
    dbgrdAlvaras = grade(pag2, "dbgrdAlvaras");
    dbgrdEvolucao = grade(pag2, "dbgrdEvolucao");
    btnIncluirVisita = botao<QPushButton>(pag2, "btnIncluirVisita", QStringLiteral("Incluir Visita"));
    btnEmitirAlvara = botao<QPushButton>(pag2, "btnEmitirAlvara", QStringLiteral("Emitir Alvará"));
    btnIncluirProcesso = botao<QPushButton>(pag2, "btnIncluirProcesso", QStringLiteral("Incluir Processo"));
    auto* g2 = new QGridLayout(pag2);
    auto* ha = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtAtip, spbtnPesqAtip, spbtnCriaAtip, edtNomeAtip}) ha->addWidget(w);
    g2->addWidget(rotulo(QStringLiteral("Atividade Principal:"), dbedtAtip, pag2), 0, 0);
    g2->addLayout(ha, 0, 1, 1, 3);
    g2->addWidget(rotulo(QStringLiteral("Dt.Inicio Atividades:"), dbedtDtIni, pag2), 1, 0);
    g2->addWidget(dbedtDtIni, 1, 1);
    g2->addWidget(rotulo(QStringLiteral("Dt Fim Atividades:"), dbedtDtFim, pag2), 1, 2);
    g2->addWidget(dbedtDtFim, 1, 3);
    g2->addWidget(rotulo(QStringLiteral("Horário Funcionam.:"), dbedtHorario, pag2), 2, 0);
    g2->addWidget(dbedtHorario, 2, 1, 1, 3);
    auto* hs = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodAtiSec, edtNomeAtiSec, btnMaisAtiv, btnMenosAtiv}) hs->addWidget(w);
    g2->addWidget(rotulo(QStringLiteral("Atividade Secundária:"), edtCodAtiSec, pag2), 3, 0);
    g2->addLayout(hs, 3, 1, 1, 3);
    g2->addWidget(dbgrdAtiSec, 4, 0, 1, 4);
    g2->addWidget(new QLabel(QStringLiteral("Visitas"), pag2), 5, 0);
    g2->addWidget(new QLabel(QStringLiteral("Alvarás"), pag2), 5, 2);
    g2->addWidget(dbgrdVisitas, 6, 0, 1, 2);
    g2->addWidget(dbgrdAlvaras, 6, 2, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Evolução Processo"), pag2), 7, 0);
    g2->addWidget(dbgrdEvolucao, 8, 0, 1, 4);
    auto* hb = new QHBoxLayout;
    hb->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{btnIncluirVisita, btnEmitirAlvara, btnIncluirProcesso}) hb->addWidget(w);
    g2->addLayout(hb, 9, 0, 1, 4);
    DataBinding::bindEdit(dbedtAtip, cdsEstab, QStringLiteral("ATIP"));
    DataBinding::bindEdit(dbedtDtIni, cdsEstab, QStringLiteral("DTINI"));
    DataBinding::bindEdit(dbedtDtFim, cdsEstab, QStringLiteral("DTFIM"));
    DataBinding::bindEdit(dbedtHorario, cdsEstab, QStringLiteral("HORARIO"));
    // Connects a dataset to its grid with a chosen set of columns. Field names and titles are two
    // parallel lists, so a new column has to be added at the same position in both.
    const auto modelo = [this](TClientDataSet* ds, QTableView* g, const QStringList& campos, const QStringList& titulos) {
        auto* m = new TDataSetModel(ds, g);
        m->SetColumns(campos, titulos);
        g->setModel(m);
    };
    modelo(cdsAtiSec, dbgrdAtiSec, {QStringLiteral("CODATI"), QStringLiteral("DESCR")}, {QStringLiteral("Código"), QStringLiteral("Atividade")});
    modelo(cdsVisitas, dbgrdVisitas, {QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("DESCRICAO")},
           {QStringLiteral("Código"), QStringLiteral("Data"), QStringLiteral("Descrição")});
    modelo(cdsAlvaras, dbgrdAlvaras,
           {QStringLiteral("DTHEM"), QStringLiteral("DTVAL"), QStringLiteral("MODELO"), QStringLiteral("RETIRADOR")},
           {QStringLiteral("Emissao"), QStringLiteral("Validade"), QStringLiteral("Modelo"), QStringLiteral("Retirador")});
    modelo(cdsEvolucao, dbgrdEvolucao, {QStringLiteral("DATA"), QStringLiteral("DESCRICAO")},
           {QStringLiteral("Data"), QStringLiteral("Descrição")});

    // The eventFilter method acts only on widgets registered here or in the endereco helper. A box
    // that is compared there but not registered would get no F2 or F3 search and no check on
    // leaving.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtAtip, edtCodAtiSec, dbedtDtIni, dbedtHorario, dbedtNFantasia, dbedtCNPJ,
                                                      dbedtCPF, dbedtCPFRes, dbedtDtSol, dbedtDtEm, dbedtDtVal, dbedtDtUR, dbedtDtSusp})
        w->installEventFilter(this);
    // The search still opens on a read-only form, but its result is dropped. Otherwise the dataset
    // is put in edit state before the value is set, and the name is refreshed by a direct call
    // because setting the value causes no focus-out event.
    connect(spbtnPesqAtip, &QToolButton::clicked, this, [this] {
        const QString c = pesquisaAtividade();
        if (c.isEmpty() || SomenteLeitura) return;
        if (!TFuncaoGeral::EmEdicao(cdsEstab)) cdsEstab->Edit();
        cdsEstab->SetValue(QStringLiteral("ATIP"), c.toLongLong());
        dbedtAtipExit();
        FocaControle(edtCodAtiSec);
    });
    connect(spbtnCriaAtip, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmAtividadeEconomica"), 0, 0, 0); });
    // Returns a click handler for an address button. The button name decides what follows the
    // search: one beginning with spbtnPesq fills the field and reloads the details, while a
    // spbtnCria one stops after the call. The lambda copies the pointers because the constructor's
    // locals are gone by the time of a click.
    const auto enderecoPesq = [this](const char* tipo, const char* botaoNome, QLineEdit* edit, QWidget* proximo) {
        return [=, this] {
            TPesq_Monta::Pesquisa(QLatin1String(tipo), QLatin1String(botaoNome), false, edit, nullptr);
            if (QLatin1String(botaoNome).startsWith(QLatin1String("spbtnPesq"))) {
                TFuncaoConfig::PreencheCampoPesquisa(cdsEstab, edit, proximo);
                CarregaDetalhes();
            }
        };
    };
    connect(spbtnPesqBairro, &QToolButton::clicked, this, enderecoPesq("frmBairro", "spbtnPesqBairro", dbedtBairro, dbedtLograd));
    connect(spbtnCriaBairro, &QToolButton::clicked, this, enderecoPesq("frmBairro", "spbtnCriaBairro", dbedtBairro, nullptr));
    connect(spbtnPesqLograd, &QToolButton::clicked, this, enderecoPesq("frmLogradouro", "spbtnPesqRua", dbedtLograd, dbedtSala));
    connect(spbtnCriaLograd, &QToolButton::clicked, this, enderecoPesq("frmLogradouro", "spbtnCriaRua", dbedtLograd, nullptr));
    connect(btnMaisAtiv, &QPushButton::clicked, this, &TfrmEstabel2::btnMaisAtivClick);
    connect(btnMenosAtiv, &QPushButton::clicked, this, &TfrmEstabel2::btnMenosAtivClick);
    connect(btnIncluirVisita, &QPushButton::clicked, this, [this] { btnIncluirVisitaClick(); });
    connect(btnEmitirAlvara, &QPushButton::clicked, this, [this] { btnEmitirAlvaraClick(); });
    connect(btnIncluirProcesso, &QPushButton::clicked, this, [this] { btnIncluirProcessoClick(); });
    // Held by shared pointer because both the save in SalvaPendencias and the import form work
    // with the same object.
    ConexaoTributos = std::make_shared<TConexaoTributos>();
    btnImportar = botao<QPushButton>(this, "btnImportar", QStringLiteral("Importar"));
    // Stays hidden until FormShow has checked both the read-only flag and the tax-system link.
    btnImportar->hide();
    TfrmImportaEstabTributo::PoeAoLado(btnExcluir, btnImportar);
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    // Opens the visit form as a separate window that deletes itself on closing. Any row being
    // edited there is cancelled before Locate moves to the visit whose code is in column 0 of the
    // clicked row.
    connect(dbgrdVisitas, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        auto* v = new TfrmVisita2(this);
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->FormStyle = TfrmCustomBase::fsNormal;
        v->setWindowFlag(Qt::Window);
        v->show();
        v->cdsVisita->Cancel();
        v->cdsVisita->Locate(QStringLiteral("CODIGO"), cdsVisitas->RowValue(i.row(), 0));
    });
}

bool TfrmEstabel2::eventFilter(QObject* watched, QEvent* event)
{
    // F2 and F3 are swallowed once handled, so neither the box nor the base class acts on them
    // again. Other keys, and the focus events further down, go on to the base filter at the end.
    if (event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        const bool maiuscula = dmConexao && dmConexao->LetraMaiuscula;
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            if (watched == dbedtBairro) {
                TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmBairro"), spbtnPesqBairro, k, maiuscula);
                return true;
            }
            if (watched == dbedtLograd) {
                TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmLogradouro"), spbtnPesqLograd, k, maiuscula);
                return true;
            }
            if (watched == dbedtAtip && Vigilancia::TeclaBotoes(k, spbtnPesqAtip, spbtnCriaAtip)) return true;
            // F2 searches and places the code in the unbound box; as setText causes no focus-out
            // event, the name lookup is called directly. F3 borrows the create button of the main
            // activity, since both codes come from the same table.
            if (watched == edtCodAtiSec) {
                if (k == Qt::Key_F2) {
                    const QString c = pesquisaAtividade();
                    if (!c.isEmpty()) {
                        edtCodAtiSec->setText(c);
                        edtCodAtiSecExit();
                        FocaControle(btnMaisAtiv);
                    }
                } else {
                    spbtnCriaAtip->click();
                }
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == dbedtNFantasia) {
        dbedtNFantasiaEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // An empty date passes, because these dates are optional here. Anything else must be a
        // real day in dd/MM/yyyy form: 31/02/2024 has the right shape but brings up the message.
        const auto data = [](QLineEdit* e, const char* msg) {
            const QString t = e->text().trimmed();
            if (!t.isEmpty() && !QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid()) TFuncaoGeral::Mensagem(QString::fromUtf8(msg), e);
        };
        // One branch at most runs for each focus loss. The opening hours box shares the start date
        // check, so that date is compared again when the user leaves the hours. The document and
        // date messages leave the record as it is.
        if (watched == dbedtBairro || watched == dbedtLograd || watched == dbedtAtip) CarregaDetalhes();
        else if (watched == edtCodAtiSec) edtCodAtiSecExit();
        else if (watched == dbedtDtIni || watched == dbedtHorario) dbedtDtIniExit();
        else if (watched == dbedtCNPJ && !dbedtCNPJ->text().isEmpty() && !TCheckCGC::IsValid(dbedtCNPJ->text()))
            TFuncaoGeral::Mensagem(QStringLiteral("CNPJ inválido"), dbedtCNPJ);
        else if ((watched == dbedtCPF || watched == dbedtCPFRes) && !static_cast<QLineEdit*>(watched)->text().trimmed().isEmpty()
                 && !TCheckCPF::IsValid(static_cast<QLineEdit*>(watched)->text()))
            TFuncaoGeral::Mensagem(QStringLiteral("CPF inválido"), static_cast<QLineEdit*>(watched));
        else if (watched == dbedtDtSol) data(dbedtDtSol, "A Data de Solicitação é inválida.");
        else if (watched == dbedtDtEm) data(dbedtDtEm, "A Data de Emissão é inválida.");
        else if (watched == dbedtDtVal) data(dbedtDtVal, "A Data de Validade é inválida.");
        else if (watched == dbedtDtUR) data(dbedtDtUR, "A Data de Renovação é inválida.");
        else if (watched == dbedtDtSusp) data(dbedtDtSusp, "A Data de Suspensão é inválida.");
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// "Importar" only with the tax-system link.
void TfrmEstabel2::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    pgcPrincipal->setCurrentIndex(0);
    if (FormStyle != fsMDIChild) resize(width(), 483);
    // Hiding the buttons is only part of the read-only rule; the handlers that change data test
    // SomenteLeitura themselves because they can be reached in other ways.
    for (QPushButton* b : {btnGravar, btnExcluir}) b->setVisible(!SomenteLeitura);
    btnImportar->setVisible(!SomenteLeitura && TTributos::Integrado());
}

// Returns null without opening anything when the form is read only or the tax link is off.
// Otherwise the import form gets a callback, and mostraImportado shows the record once its code is
// known. The callback holds this form's pointer, so the form has to be alive when it runs.
TfrmImportaEstabTributo* TfrmEstabel2::btnImportarClick()
{
    if (SomenteLeitura || !TTributos::Integrado()) return nullptr;
    // Pending secondary activities are dropped before the cancel, because CarregaDetalhes keeps
    // its lists as long as they hold changes for the same code.
    if (cdsAtiSec->Active()) cdsAtiSec->CancelUpdates();
    btnCancelarClick();   // a new establishment, as "Cancelar" leaves it
    return TfrmImportaEstabTributo::Abre(this, ConexaoTributos, [this](qint64 codigo) { mostraImportado(codigo); });
}

// The establishment the import wrote, read with the others.
void TfrmEstabel2::mostraImportado(qint64 codigo)
{
    // The row was written outside this dataset, so local changes are discarded and the data is
    // read again before the search.
    cdsEstab->Cancel();
    cdsEstab->CancelUpdates();
    cdsEstab->Close();
    cdsEstab->Open();
    // CarregaDetalhes uses the real code, or -1 when there is none, so -2 matches neither and the
    // next call has to reload the lists.
    m_codigoLista = -2;
    localiza(QString::number(codigo));
}

// Starts a record with a provisional code, the city's CEP and the active mark. The code is
// reserved by nothing until the save, and Aplica copes with another workstation taking it first.
void TfrmEstabel2::IniciaRegistro()
{
    if (!cdsEstab->Active()) return;
    cdsEstab->Append();
    cdsEstab->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Estab"), QStringLiteral("Cod")));
    if (dmConexao) {
        // Keeps digits only, so a CEP configured as 12345-678 is stored as 12345678. If no digit
        // is left, the column is not set.
        const QString cep = QString(dmConexao->PrefeituraCEP).remove(QRegularExpression(QStringLiteral("\\D")));
        if (!cep.isEmpty()) cdsEstab->SetValue(QStringLiteral("CEP"), cep);
    }
    cdsEstab->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    // Reloads names and lists for the new code, so those of the record shown before do not remain
    // on screen.
    AposMover();
    FocaControle(dbedtRazao);
}

void TfrmEstabel2::AposMover() { CarregaDetalhes(); }

// Refreshes the looked-up names and, when needed, the four lists. The names are found from the
// text in the boxes and not from the dataset, so a code just typed gets its name as soon as the
// box is left.
void TfrmEstabel2::CarregaDetalhes()
{
    const QString texto = cdsEstab->Active() && !cdsEstab->IsEmpty() ? cdsEstab->FieldByName(kChave)->AsString() : QString();
    // No open dataset, no row or an empty key gives -1, which is then used as the parameter so
    // that the lists are still opened in a defined state.
    const qint64 codigo = texto.isEmpty() ? qint64(-1) : texto.toLongLong();
    edtNomeBairro->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nome_bairros from bairros where codi_bairros = ?"),
                                                    dbedtBairro->text()));
    edtNomeLograd->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nome_ruas from ruas where codi_ruas = ?"), dbedtLograd->text()));
    dbedtAtipExit();
    // This method also runs when the user merely leaves an address or activity box, and reloading
    // then would throw away unsaved secondary activities. With establishment 57 shown and one
    // activity added, ChangeCount is 1 and both codes are 57, so the lists stay. On moving to 58
    // the codes differ, the change is cancelled and the lists are reopened.
    if (!(cdsAtiSec->Active() && cdsAtiSec->ChangeCount() > 0 && codigo == m_codigoLista)) {
        if (cdsAtiSec->Active()) cdsAtiSec->CancelUpdates();
        for (TClientDataSet* ds : {cdsAtiSec, cdsVisitas, cdsAlvaras, cdsEvolucao}) {
            ds->Close();
            // Each of the four queries has a single parameter, the establishment's code. A query
            // with another parameter could not join this loop unchanged.
            ds->SetParams({codigo});
            ds->Open();
        }
        m_codigoLista = codigo;
    }
}

void TfrmEstabel2::dbedtAtipExit()
{
    edtNomeAtip->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select descr from atiestab where codigo = ?"), dbedtAtip->text()));
}

// The lookup doubles as the validity test: btnMaisAtivClick takes an empty name box as an unknown
// code.
void TfrmEstabel2::edtCodAtiSecExit()
{
    edtNomeAtiSec->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select descr from atiestab where codigo = ?"), edtCodAtiSec->text()));
}

// Suggests the company name as trade name when that box is entered. It acts only on a record
// already in edit state, so moving the focus through the form does not start an edit, and it
// leaves an existing trade name alone. A company name of 55 characters is cut to its first 40.
void TfrmEstabel2::dbedtNFantasiaEnter()
{
    if (!TFuncaoGeral::EmEdicao(cdsEstab)) return;
    const QString razao = cdsEstab->FieldByName(QStringLiteral("RAZAO"))->AsString();
    if (!razao.trimmed().isEmpty() && cdsEstab->FieldByName(QStringLiteral("NFANTASIA"))->AsString().isEmpty())
        cdsEstab->SetValue(QStringLiteral("NFANTASIA"), razao.left(40));
}

// Compares the stored start date with the request and end dates, skipping those that are missing.
// Equal dates pass. With a start of 10/03/2024 and a request of 05/03/2024 the message appears and
// the start date is set to null; the end date is then not compared, as a single message is enough.
void TfrmEstabel2::dbedtDtIniExit()
{
    if (!TFuncaoGeral::EmEdicao(cdsEstab)) return;
    const QDate ini = cdsEstab->FieldByName(QStringLiteral("DTINI"))->AsDate();
    if (!ini.isValid()) return;
    const QDate sol = cdsEstab->FieldByName(QStringLiteral("DTSOL"))->AsDate();
    const QDate fim = cdsEstab->FieldByName(QStringLiteral("DTFIM"))->AsDate();
    if (sol.isValid() && ini > sol) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de inicio de atividade não pode ser maior que data da solicitação"));
        cdsEstab->SetValue(QStringLiteral("DTINI"), QVariant());
    } else if (fim.isValid() && ini > fim) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de início não pode ser maior que data de fim da atividade."));
        cdsEstab->SetValue(QStringLiteral("DTINI"), QVariant());
    }
}

// Lets the user pick from the table of activities and returns the code as text. Callers treat an
// empty result as no choice and leave their field untouched. Main and secondary activities share
// this search.
QString TfrmEstabel2::pesquisaAtividade()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("CODIGO"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DESCR"), QStringLiteral("Nome da Atividade"), QStringLiteral("E"), 280);
    return p->Pesquisa(QStringLiteral("Atividades"), QStringLiteral("Codigo"), QStringLiteral("Descr"),
                       QStringLiteral("SELECT CODIGO, DESCR FROM ATIESTAB"), false);
}

// Adds the typed activity to the list in memory; the database sees it only in Aplica. The checks
// run in order: known code, not yet in the list, main activity present. The first that fails shows
// its message and leaves everything as it was.
void TfrmEstabel2::btnMaisAtivClick()
{
    if (SomenteLeitura || !cdsEstab->Active()) return;
    // The name is looked up again because the handler may run without the box having lost the
    // focus, and a name from an earlier code would then pass the check.
    edtCodAtiSecExit();
    if (edtNomeAtiSec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código da atividade inválido."), edtCodAtiSec);
        return;
    }
    const qint64 ativ = edtCodAtiSec->text().trimmed().toLongLong();
    // The scan reads rows by index and leaves the dataset's current record where it is. The column
    // position is taken from the field name, so reordering the select does not break the
    // comparison.
    const int col = cdsAtiSec->FieldByName(QStringLiteral("CODATI"))->Index();
    for (int i = 0; i < cdsAtiSec->RecordCount(); ++i)
        if (cdsAtiSec->RowValue(i, col).toLongLong() == ativ) {
            TFuncaoGeral::Mensagem(QStringLiteral("Atividade já adicionada."), edtCodAtiSec);
            return;
        }
    dbedtAtipExit();
    if (edtNomeAtip->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro é preciso cadastrar uma atividade principal."), dbedtAtip);
        return;
    }
    // Completes any edit still open on another row before the new one is appended.
    cdsAtiSec->CheckBrowseMode();
    cdsAtiSec->Append();
    cdsAtiSec->SetValue(QStringLiteral("CODATI"), ativ);
    cdsAtiSec->SetValue(QStringLiteral("DESCR"), edtNomeAtiSec->text());
    // On a new establishment this is still the provisional code. If the save has to change it,
    // trocaCodigo in Aplica rewrites it in these rows.
    cdsAtiSec->SetValue(QStringLiteral("CODESTAB"), cdsEstab->FieldByName(kChave)->AsLargeInt());
    cdsAtiSec->Post();
    // Puts the parent record in edit state as well, so adding an activity counts as a change to
    // the establishment.
    if (!TFuncaoGeral::EmEdicao(cdsEstab)) cdsEstab->Edit();
    edtCodAtiSec->clear();
    edtNomeAtiSec->clear();
}

void TfrmEstabel2::btnMenosAtivClick()
{
    if (SomenteLeitura || !cdsAtiSec->Active() || cdsAtiSec->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Grid rows count from 0 and dataset records from 1, so the third line, row 2, is record 3.
    // Without a current index the dataset's own current record is the one removed.
    const QModelIndex atual = dbgrdAtiSec->currentIndex();
    if (atual.isValid()) cdsAtiSec->SetRecNo(atual.row() + 1);
    cdsAtiSec->Delete();
    if (!TFuncaoGeral::EmEdicao(cdsEstab)) cdsEstab->Edit();
}

// True means that the caller may go on, because the changes were saved, discarded or absent. False
// means that a check or the save failed and the changes are still pending. With Pergunta false the
// save is attempted without asking.
bool TfrmEstabel2::SalvaPendencias(bool Pergunta)
{
    if (!cdsEstab->Active()) return true;
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsEstab, QStringLiteral("RAZAO"), metaObject()->className(), SomenteLeitura)
        && cdsAtiSec->ChangeCount() == 0)
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Answering no discards both datasets. Leaving the activities' changes behind would make
        // the next call find something pending again.
        cdsEstab->Cancel();
        cdsEstab->CancelUpdates();
        cdsAtiSec->CancelUpdates();
        return true;
    }
    // 3.
    if (SomenteLeitura) {
        cdsEstab->Cancel();
        return true;
    }
    if (!ValidaGravacao()) return false;
    // 8. The tax system's rows wait for the establishment's own save.
    if (!TTributos::IntegraGravacao(cdsEstab, *ConexaoTributos)) return false;
    // 9.
    if (!TFuncaoGeral::EmEdicao(cdsEstab) && cdsEstab->ChangeCount() == 0) cdsEstab->Edit();
    // Posts the row being edited, so that the change is in the log that ApplyUpdates sends.
    cdsEstab->CheckBrowseMode();
    const bool gravou = Aplica();
    // Called whether or not the save worked, because the tax rows prepared by IntegraGravacao are
    // waiting for the outcome. An early return between the two calls would leave them undecided.
    ConexaoTributos->Conclui(cdsEstab, gravou);
    return gravou;
}

// Stops at the first rule that fails, shows its message, points to the box concerned and returns
// false. It reads the dataset and changes nothing in it.
bool TfrmEstabel2::ValidaGravacao()
{
    // 4.-7.
    if (cdsEstab->FieldByName(QStringLiteral("RAZAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite a razão social do estabelecimento"), dbedtRazao);
        return false;
    }
    const QDate ini = cdsEstab->FieldByName(QStringLiteral("DTINI"))->AsDate();
    const QDate fim = cdsEstab->FieldByName(QStringLiteral("DTFIM"))->AsDate();
    // The session date is preferred to the workstation's clock, which serves only when there is no
    // valid session date.
    const QDate hoje = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    if (fim.isValid() && fim > hoje) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido data de fim das atividades superior a hoje."), dbedtDtFim);
        return false;
    }
    // An end date needs a start date and may not come before it. A start of 10/05/2024 with an end
    // of 09/05/2024 is refused, and so is an end alone; both on the same day are accepted.
    if (fim.isValid() && (!ini.isValid() || fim < ini)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Termino das Atividades não pode ser anterior que Data de Inicio."), dbedtDtFim);
        return false;
    }
    if (cdsEstab->FieldByName(QStringLiteral("ATIP"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento sem ramo de atividade"), dbedtAtip);
        return false;
    }
    return true;
}

// The establishment with its secondary activities in one transaction (its
// deletion too); a new establishment whose code another workstation took
// meanwhile takes the next free one, its activities following it.
bool TfrmEstabel2::Aplica()
{
    // The flag is cleared before the work starts. If the deletion failed with the flag still set,
    // the next ordinary save would delete the establishment.
    if (m_excluindo) {
        m_excluindo = false;
        try {
            auto tr = conexao().startTransaction();
            // The dependent rows go before the establishment they refer to, and the commit comes
            // after both statements. The code is the one kept by ConfirmaExclusao, so this does
            // not depend on which row the dataset is on now.
            Vigilancia::ExcluiDependentesEstab(*tr, m_codigoExcluir);
            tr->execute(QStringLiteral("delete from estab where cod = ?"), {m_codigoExcluir});
            tr->commit();
        } catch (const DbError& e) {
            Vigilancia::ErroAoGravar(e, QStringLiteral("ESTAB"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
            return false;
        }
        // The deletion was made by direct SQL, so the dataset's log is merged to keep the same
        // deletion from being sent again by a later ApplyUpdates.
        cdsEstab->MergeChangeLog();
        if (cdsAtiSec->Active()) cdsAtiSec->CancelUpdates();
        return true;
    }
    // Moves the secondary activities to the establishment's replacement code. If 120 was taken and
    // 121 is the next free one, each row with CODESTAB 120 is edited to 121 and rows with another
    // code are skipped. Without this they would point to the establishment that got 120.
    const auto trocaCodigo = [this](const QVariant& anterior, const QVariant& nova) {
        for (int i = 1; i <= cdsAtiSec->RecordCount(); ++i) {
            cdsAtiSec->SetRecNo(i);
            if (cdsAtiSec->FieldByName(QStringLiteral("CODESTAB"))->AsLargeInt() != anterior.toLongLong()) continue;
            cdsAtiSec->Edit();
            cdsAtiSec->SetValue(QStringLiteral("CODESTAB"), nova);
            cdsAtiSec->Post();
        }
        return true;
    };
    try {
        // Both datasets go in one ApplyUpdates call, the establishment ahead of its activities.
        // The flag raised in OnReconcileError tells a taken code from other failures, the second
        // lambda supplies a fresh code, and trocaCodigo carries it to the activities.
        const bool ok = AplicaComChaveLivre(
            cdsEstab, kChave, m_conflitoChave,
            [this] { return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsEstab, cdsAtiSec}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); }, trocaCodigo);
        // After a successful save the remembered code is invalidated, so the next CarregaDetalhes
        // reads the lists from the database again.
        if (ok) m_codigoLista = -2;
        return ok;
    } catch (const DbError&) {
        // A database error becomes a plain false, which lets SalvaPendencias still reach the
        // Conclui call with the result.
        return false;
    }
}

// The earlier generation's own guards first, then every other record of the
// surveillance that points to the establishment.
QString TfrmEstabel2::MotivoBloqueio(const QString& codigo)
{
    // Each entry gives a table, its column holding the establishment's code and the message for
    // the user. Order matters when several tables refer to the same establishment. A new table
    // that points to ESTAB needs an entry here if it is to prevent deletion.
    return PrimeiraGuarda({{"EVALVARA", "CODESTAB", "Impossível excluir, estabelecimento possui Histórico de Alvará"},
                           {"EMALVARA", "ESTAB", "Impossível excluir, estabelecimento possui Emissão de Alvará"},
                           {"VSALVARA", "ESTAB", "Impossível excluir, estabelecimento possui Visita"},
                           {"VSPROCED", "ESTAB", "Impossível excluir, estabelecimento possui Procedimentos vinculados"},
                           {"VSVISITA", "ESTAB_COD", "Impossivel excluir, Estabelecimento possui Visita"},
                           {"VSPROCESSO", "ESTAB_COD", "Impossivel excluir, Estabelecimento possui Processo"},
                           {"DENUNCIA", "ESTAB_COD", "Impossivel excluir, Estabelecimento possui Denúncia"},
                           {"VSINSPECAO", "ESTAB", "Impossivel excluir, Estabelecimento possui Inspeção"}},
                          codigo.toLongLong());
}

// Besides asking, this prepares the deletion branch of Aplica. The code is copied now, while the
// row is still the current one. A refusal leaves the flag false, so the next Aplica is an ordinary
// save.
bool TfrmEstabel2::ConfirmaExclusao()
{
    m_excluindo = Vigilancia::ConfirmaExcluirRegistro();
    m_codigoExcluir = cdsEstab->FieldByName(kChave)->AsLargeInt();
    return m_excluindo;
}

QString TfrmEstabel2::PesquisaCodigo()
{
    // The search form lives on the stack and is destroyed on return; only the chosen code, a
    // string returned by value, outlives it.
    TfrmPesqEstabelec p(this);
    return p.Pesquisa();
}

// Guards the three buttons that open forms for the establishment. It also returns true when there
// is no current record, in that case without a message. Whatever its date, a filled DTFIM counts
// as closed, and ValidaGravacao refuses dates after today.
bool TfrmEstabel2::desativado()
{
    if (!cdsEstab->Active() || cdsEstab->IsEmpty()) return true;
    if (!cdsEstab->FieldByName(QStringLiteral("DTFIM"))->IsNull()) {
        TFuncaoGeral::Mensagem(kDesativado);
        return true;
    }
    return false;
}

// Returns null when the establishment is closed or absent. Otherwise the new form is shown first
// and then given a visit for the current code. It deletes itself on closing, so a caller must not
// keep the returned pointer beyond that.
QWidget* TfrmEstabel2::btnIncluirVisitaClick()
{
    if (desativado()) return nullptr;
    auto* v = new TfrmVisita2(this);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->FormStyle = TfrmCustomBase::fsNormal;
    v->setWindowFlag(Qt::Window);
    v->show();
    v->NovoParaEstabelecimento(cdsEstab->FieldByName(kChave)->AsLargeInt());
    return v;
}

// The process number is left for the user to type.
QWidget* TfrmEstabel2::btnEmitirAlvaraClick()
{
    if (desativado()) return nullptr;
    // Created without a parent, unlike the visit and process forms, so it is not destroyed
    // together with this one and is freed by its delete-on-close attribute. A widget without a
    // parent is already a window, so no window flag is set.
    auto* a = new TfrmEmissaoAlvara(nullptr);
    a->setAttribute(Qt::WA_DeleteOnClose);
    a->FormStyle = TfrmCustomBase::fsNormal;
    a->show();
    a->NovoParaEstabelecimento(cdsEstab->FieldByName(kChave)->AsInteger());
    return a;
}

// Follows the same steps as the visit button. The form has this one as parent, so the window flag
// is needed to keep it from being drawn inside, and it is destroyed with this form if still open.
QWidget* TfrmEstabel2::btnIncluirProcessoClick()
{
    if (desativado()) return nullptr;
    auto* p = new TfrmProcEvolutivo(this);
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->FormStyle = TfrmCustomBase::fsNormal;
    p->setWindowFlag(Qt::Window);
    p->show();
    p->NovoParaEstabelecimento(cdsEstab->FieldByName(kChave)->AsLargeInt());
    return p;
}
