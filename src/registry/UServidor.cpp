/*
 * Maintains professionals together with six dependent lists: activities, procedures, schedules,
 * exceptions, working hours and teams. All of them are held in client datasets and edited in
 * memory, and SalvaPendencias sends them to the database in one ApplyUpdates call. Moving to
 * another professional reloads the lists through MostraProfissional, and m_gravando holds that
 * reload back while the code itself moves or rewrites the record. A row being edited is remembered
 * in the m_...EmEdicao members, which block the save until the row is confirmed or cleared. Key
 * conflicts met while saving are noted by erroGravacao and resolved by the retry loop in
 * SalvaPendencias.
 */
#include "UServidor.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "ChaveGenerator.h"
#include "UChaveLivre.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmServidor);

namespace {

// A width or length of 0 means no limit is set, so the widget keeps its own default.
QLineEdit* edit(QWidget* pai, const char* nome, int largura = 0, int tamanho = 0)
{
    auto* e = componente<QLineEdit>(pai, nome);
    if (largura > 0) e->setMaximumWidth(largura);
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
}

// When a filter is asked for, the last entry of campos is the column it works on, and that column
// is hidden: with five fields, column 4 is filtered and not shown. The view then shows the proxy,
// so its row numbers are the proxy's and must be mapped back to the source before they are used as
// dataset rows.
QTableView* grade(QWidget* pai, const char* nome, TClientDataSet* ds, TDataSetModel*& modelo, const QStringList& campos,
                  const QStringList& titulos, QSortFilterProxyModel** filtro = nullptr)
{
    QTableView* g = Territorio::grade(pai, nome, ds, modelo, campos, titulos);
    if (filtro) {
        *filtro = new QSortFilterProxyModel(g);
        (*filtro)->setSourceModel(modelo);
        (*filtro)->setFilterKeyColumn(campos.size() - 1);
        g->setModel(*filtro);
        g->setColumnHidden(campos.size() - 1, true);
    }
    return g;
}

} // namespace

TfrmServidor::TfrmServidor(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmServidor"));
    setWindowTitle(QStringLiteral("Cadastro de Profissionais"));

    cdsServidor = new TClientDataSet(this, QStringLiteral("cdsServidor"));
    // The whole table is held, in code order, so that a professional can be found with Locate
    // without a further query.
    cdsServidor->CommandText = QStringLiteral("select * from FUNCIONARIOS order by COD");
    cdsAtividades = new TClientDataSet(this, QStringLiteral("cdsAtividades"));
    // Like the other five lists, this one takes the professional's code as its single parameter,
    // set in CarregaAtividades or CarregaEscalas. STATUS comes from no table: it is a marker for
    // the row's state on the form (Ins, Alt, Ret) and is kept in memory only.
    cdsAtividades->CommandText = QStringLiteral(
        "select FE.CODFUNC, FE.CODESP, FE.UNID, FE.CBO, FE.VINC, FE.VALOR, FE.ATSUS, FE.CHAMB, FE.CHHOSP, FE.CHO, FE.REG, "
        "FE.ORGAO, FE.ATIVO, FE.USUARIO_COD, U.NFAN, A.NOME as NOMEESP, cast('' as varchar(3)) as STATUS "
        "from FUNCESP FE left join UPS U on U.COD = FE.UNID left join ATIVIDADESP A on A.COD = FE.CODESP "
        "where FE.CODFUNC = ? order by FE.UNID, FE.CODESP");
    cdsProcedimentos = new TClientDataSet(this, QStringLiteral("cdsProcedimentos"));
    cdsProcedimentos->CommandText = QStringLiteral(
        "select FP.COD, FP.MED, FP.ESPEC, FP.UNID, FP.PROCED, FP.CBO, FP.ID_SERVICO, FP.ID_CLASSIFICACAO, FP.AUTOM, "
        "P.NOME as NOMEPROC, S.DESCRICAO as DESCSERV, SC.DESCRICAO as DESCCLASSIF, cast('' as varchar(3)) as STATUS "
        "from FUNCPROCED FP left join PROCEDNOVO P on P.CODIGO = FP.PROCED left join SERVICO S on S.ID = FP.ID_SERVICO "
        "left join SERVICO_CLASSIFICACAO SC on SC.ID_SERVICO = FP.ID_SERVICO and SC.ID_CLASSIFICACAO = FP.ID_CLASSIFICACAO "
        "where FP.MED = ? order by FP.UNID, FP.ESPEC, FP.PROCED");
    cdsGrades = new TClientDataSet(this, QStringLiteral("cdsGrades"));
    // ATIVOESC is S when the matching activity has ambulatory hours above zero, or when the
    // schedule has at least one working-hours row with ATIVO = 1, and N otherwise. The coalesce
    // covers a schedule whose activity row is absent or has no hours, which then counts as 0.
    cdsGrades->CommandText = QStringLiteral(
        "select G.COD, G.MED, G.UNID, G.ESP, G.INICIO, G.FINAL, A.NOME as NOMEESP, U.NFAN, FE.CHAMB, FE.CHHOSP, FE.CHO, "
        "cast(case when coalesce(FE.CHAMB, 0) > 0 or exists (select 1 from FUNCHORA H where H.COMP = G.COD and "
        "H.ATIVO = 1) then 'S' else 'N' end as char(1)) as ATIVOESC "
        "from GRADE_HORARIO G left join ATIVIDADESP A on A.COD = G.ESP left join UPS U on U.COD = G.UNID "
        "left join FUNCESP FE on FE.CODFUNC = G.MED and FE.CODESP = G.ESP and FE.UNID = G.UNID "
        "where G.MED = ? order by G.INICIO desc");
    cdsExcecoes = new TClientDataSet(this, QStringLiteral("cdsExcecoes"));
    // Exceptions carry no professional code of their own. They are reached through their schedule,
    // GRADE_COD to COD, and so are the working hours below through COMP. This is why
    // trocaCodigoListas has nothing to change in either of them.
    cdsExcecoes->CommandText = QStringLiteral(
        "select E.COD, E.GRADE_COD, E.TIPO, E.DTINIC, E.DTTERM, E.QTDDIA, E.USUARIO_COD from FUNC_EXCESSAO E "
        "inner join GRADE_HORARIO G on G.COD = E.GRADE_COD where G.MED = ? order by E.DTINIC");
    cdsHorarios = new TClientDataSet(this, QStringLiteral("cdsHorarios"));
    cdsHorarios->CommandText = QStringLiteral(
        "select H.CODIGO, H.COMP, H.DIA, H.TIPO, H.QUANT, H.HORA, H.FINAL, H.TEMPO, H.DTINICIO, H.DTTERM, H.ATIVO, "
        "H.COD_PROGRAMA, H.USUARIO_COD, P.NOME_PROGRAMA, G.UNID as UNIDGRADE, U.NFAN as NFANGRADE "
        "from FUNCHORA H inner join GRADE_HORARIO G on G.COD = H.COMP left join PROGRAMAS P on P.CODI_PROGRAMA = "
        "H.COD_PROGRAMA left join UPS U on U.COD = G.UNID where G.MED = ? order by H.COMP, H.CODIGO");
    cdsEquipes = new TClientDataSet(this, QStringLiteral("cdsEquipes"));
    // The team label joins the INE code and the description: 123 and Azul give "123 -  Azul",
    // while a team without the code shows just "Azul". The joins are left joins, so a membership
    // whose team row is absent is still listed.
    cdsEquipes->CommandText = QStringLiteral(
        "select E2.CODEQUIPE, E2.CODFUNC, E2.PADRAO, "
        "cast(trim(case when coalesce(trim(E.COD_INE), '') <> '' then trim(E.COD_INE) || ' -  ' else '' end || "
        "coalesce(trim(E.DESCRICAO), '')) as varchar(80)) as EQUIPE, TN.NOME as TIPOEQUIPE, "
        "cast(case when E.ATIVO = 'S' then 'SIM' else 'NÃO' end as varchar(3)) as ATIVOTXT, E.ATIVO as ATIVOEQUIPE, "
        "E.UNIDADE, cast(E.UNIDADE || ' - ' || coalesce(U.NFAN, '') as varchar(120)) as UPS "
        "from EQUIPE2 E2 left join EQUIPE E on E.COD = E2.CODEQUIPE left join TAB_NOME TN on TN.SEQ = E.COD_TIPO_EQUIPE "
        "left join UPS U on U.COD = E.UNIDADE where E2.CODFUNC = ? order by E.UNIDADE, E2.CODEQUIPE");

    // Each query joins several tables, but only the one named here is written. The AfterOpen hook
    // compares every field's origin with this name, so it has to be set before the dataset is
    // first opened.
    cdsServidor->UpdateTableName = QStringLiteral("FUNCIONARIOS");
    cdsAtividades->UpdateTableName = QStringLiteral("FUNCESP");
    cdsProcedimentos->UpdateTableName = QStringLiteral("FUNCPROCED");
    cdsGrades->UpdateTableName = QStringLiteral("GRADE_HORARIO");
    cdsExcecoes->UpdateTableName = QStringLiteral("FUNC_EXCESSAO");
    cdsHorarios->UpdateTableName = QStringLiteral("FUNCHORA");
    cdsEquipes->UpdateTableName = QStringLiteral("EQUIPE2");

    montaCadastro();
    conectaListas();
}

// Creates the widgets, then the layouts, then the data bindings, and connects the signals last.
// The five pages have to exist before the montaAba methods run, since those build their controls
// inside them.
void TfrmServidor::montaCadastro()
{
    dbedtCod = edit(this, "dbedtCod", 90);
    dbedtNome = edit(this, "dbedtNome", 0, 50);
    dbedtCPRO = edit(this, "dbedtCPRO", 140, 15);
    dbedtCPF = edit(this, "dbedtCPF", 120, 11);
    dbedtMail = edit(this, "dbedtMail", 0, 50);
    dbedtFone = edit(this, "dbedtFone", 140, 20);
    dbedtPISPASEP = edit(this, "dbedtPISPASEP", 120, 12);
    dbedtCNS = edit(this, "dbedtCNS", 140, 15);
    gbRegistro = new QGroupBox(QStringLiteral("Registro"), this);
    gbRegistro->setObjectName(QStringLiteral("gbRegistro"));
    dbedtMatricula = edit(gbRegistro, "dbedtMatricula", 140, 20);
    cbUFRegistro = componente<QComboBox>(gbRegistro, "cbUFRegistro");
    chkAtivo = botao<QCheckBox>(gbRegistro, "chkAtivo", QStringLiteral("Servidor em Atividade"));
    lblInativo = new QLabel(QStringLiteral("Inativo.:"), gbRegistro);
    lblInativo->setObjectName(QStringLiteral("lblInativo"));
    dbedtData = edit(gbRegistro, "dbedtData", 100);
    dbedtData->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    lblInativo->setBuddy(dbedtData);
    chkLaudo = botao<QCheckBox>(gbRegistro, "chkLaudo", QStringLiteral("Realiza Laudo Hospitalar"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds one labelled row and moves the caller's row counter on by one. The counter is taken by
    // reference, so the same helper fills both the main grid and the grid of the registration box,
    // each with its own counter.
    const auto par = [&](QGridLayout* lay, int& l, const QString& titulo, QWidget* e, std::initializer_list<QWidget*> resto) {
        lay->addWidget(rotulo(titulo, e, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        lay->addLayout(h, l++, 1);
    };
    par(g, linha, QStringLiteral("Código:"), dbedtCod, {btnFirst, btnPrior, btnNext, btnLast});
    par(g, linha, QStringLiteral("Nome:"), dbedtNome, {});
    par(g, linha, QStringLiteral("CTPS:"), dbedtCPRO, {});
    par(g, linha, QStringLiteral("CPF:"), dbedtCPF, {});
    par(g, linha, QStringLiteral("E-mail:"), dbedtMail, {});
    par(g, linha, QStringLiteral("Fone:"), dbedtFone, {});
    par(g, linha, QStringLiteral("PIS/PASEP:"), dbedtPISPASEP, {});
    par(g, linha, QStringLiteral("CNS:"), dbedtCNS, {});
    auto* gr = new QGridLayout(gbRegistro);
    int lr = 0;
    par(gr, lr, QStringLiteral("N°Reg.Prof.:"), dbedtMatricula, {});
    par(gr, lr, QStringLiteral("UF:"), cbUFRegistro, {});
    // The check box and the date line share one row: lr is read here unchanged and moves on only
    // where the second cell is added.
    gr->addWidget(chkAtivo, lr, 0);
    auto* hInativo = new QHBoxLayout;
    hInativo->addWidget(lblInativo);
    hInativo->addWidget(dbedtData);
    hInativo->addWidget(chkLaudo);
    hInativo->addStretch();
    gr->addLayout(hInativo, lr++, 1);

    pgcAbas = componente<QTabWidget>(this, "pgcAbas");
    tabAtividade = componente<QWidget>(pgcAbas, "tabAtividade");
    tabEscala = componente<QWidget>(pgcAbas, "tabEscala");
    tabProcedimentos = componente<QWidget>(pgcAbas, "tabProcedimentos");
    tabExcecao = componente<QWidget>(pgcAbas, "tabExcecao");
    tabEquipes = componente<QWidget>(pgcAbas, "tabEquipes");
    pgcAbas->addTab(tabAtividade, QStringLiteral("Atividade Profissional"));
    pgcAbas->addTab(tabEscala, QStringLiteral("Escala"));
    pgcAbas->addTab(tabProcedimentos, QStringLiteral("Procedimentos"));
    pgcAbas->addTab(tabExcecao, QStringLiteral("Exceção"));
    pgcAbas->addTab(tabEquipes, QStringLiteral("Equipes"));
    montaAbaAtividade();
    montaAbaEscala();
    montaAbaExcecao();
    montaAbaProcedimentos();
    montaAbaEquipes();

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(gbRegistro);
    principal->addWidget(pgcAbas, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));

    DataBinding::bindEdit(dbedtCod, cdsServidor, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsServidor, QStringLiteral("NOME"));
    DataBinding::bindEdit(dbedtCPRO, cdsServidor, QStringLiteral("CPRO"));
    DataBinding::bindEdit(dbedtCPF, cdsServidor, QStringLiteral("CPF"));
    // Typed in its mask, kept as the 11 digits.
    DataBinding::setEditMask(dbedtCPF, QStringLiteral("999.999.999-99;0;_"));
    DataBinding::bindEdit(dbedtMail, cdsServidor, QStringLiteral("MAIL"));
    DataBinding::bindEdit(dbedtFone, cdsServidor, QStringLiteral("FONE"));
    DataBinding::bindEdit(dbedtPISPASEP, cdsServidor, QStringLiteral("PISPASEP"));
    DataBinding::bindEdit(dbedtCNS, cdsServidor, QStringLiteral("CNS"));
    DataBinding::bindEdit(dbedtMatricula, cdsServidor, QStringLiteral("MATRICULA"));
    DataBinding::bindComboBox(cbUFRegistro, cdsServidor, QStringLiteral("COD_UF_REGISTRO"));
    DataBinding::bindCheckBox(chkAtivo, cdsServidor, QStringLiteral("ATIVO"));
    DataBinding::bindEdit(dbedtData, cdsServidor, QStringLiteral("DATA"));
    // LAUDO is stored as 1 or 0 rather than as a letter, which agrees with the 0 that
    // NovoProfissional writes.
    DataBinding::bindCheckBox(chkLaudo, cdsServidor, QStringLiteral("LAUDO"), QStringLiteral("1"), QStringLiteral("0"));

    // eventFilter recognises widgets by pointer, but it only hears from those registered here or
    // on their page. A new code field needs both the registration and its branch in the filter.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCod, dbedtCPF, dbedtCNS})
        w->installEventFilter(this);
    // clicked is emitted for the user's action and not for setChecked, so neither showing another
    // record nor the correction inside chkAtivoClick runs the handler again.
    connect(chkAtivo, &QCheckBox::clicked, this, &TfrmServidor::chkAtivoClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmServidor::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmServidor::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmServidor::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmServidor::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmServidor::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmServidor::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmServidor::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmServidor::montaAbaAtividade()
{
    QWidget* t = tabAtividade;
    edtCodUnid = edit(t, "edtCodUnid", 70);
    edtNomeUnid = Territorio::campoNome(t, "edtNomeUnid", QStringLiteral("Nome da Unidade"));
    edtCodEsp = edit(t, "edtCodEsp", 70);
    edtNomeEsp = Territorio::campoNome(t, "edtNomeEsp", QStringLiteral("Nome da Atividade"));
    edtCBO = edit(t, "edtCBO", 70, 6);
    edtNomeCBO = Territorio::campoNome(t, "edtNomeCBO", QStringLiteral("Descrição do CBO"));
    cbVinculo = componente<QComboBox>(t, "cbVinculo");
    cbVinculo->addItems({QStringLiteral("V - Empregatício"), QStringLiteral("A - Autônomo")});
    edtValor = edit(t, "edtValor", 90);
    chkAtSUS = botao<QCheckBox>(t, "chkAtSUS", QStringLiteral("Atende ao SUS"));
    chkEspAtiva = botao<QCheckBox>(t, "chkEspAtiva", QStringLiteral("Especial. Ativa"));
    // An activity is offered as active from the start; btnMaisAtivClick stores this box as S or N.
    chkEspAtiva->setChecked(true);
    edtReg = edit(t, "edtReg", 120, 15);
    edtOrgao = edit(t, "edtOrgao", 0, 50);
    edtCHAmb = edit(t, "edtCHAmb", 50);
    edtCHHosp = edit(t, "edtCHHosp", 50);
    edtCHO = edit(t, "edtCHO", 50);
    btnMaisAtiv = botao<QPushButton>(t, "btnMaisAtiv", QStringLiteral("Item &+"));
    btnMenosAtiv = botao<QPushButton>(t, "btnMenosAtiv", QStringLiteral("Item &-"));
    grdAtividades = grade(t, "grdAtividades", cdsAtividades, dsAtividades,
                          {QStringLiteral("UNID"), QStringLiteral("NFAN"), QStringLiteral("CODESP"), QStringLiteral("NOMEESP"),
                           QStringLiteral("CBO"), QStringLiteral("VINC"), QStringLiteral("VALOR"), QStringLiteral("ATSUS"),
                           QStringLiteral("CHAMB"), QStringLiteral("CHHOSP"), QStringLiteral("CHO"), QStringLiteral("ATIVO")},
                          {QStringLiteral("Unid"), QStringLiteral("UPS"), QStringLiteral("Espec."), QStringLiteral("Especialidade"),
                           QStringLiteral("CBO"), QStringLiteral("Vínc."), QStringLiteral("Valor"), QStringLiteral("Atende SUS"),
                           QStringLiteral("C.H.Amb"), QStringLiteral("C.H.Hosp"), QStringLiteral("C.H.Outr"),
                           QStringLiteral("Ativa")});
    auto* g = new QGridLayout;
    const auto linha = [&](int l, const QString& titulo, QWidget* e, std::initializer_list<QWidget*> resto) {
        g->addWidget(rotulo(titulo, e, t), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        for (QWidget* w : resto) h->addWidget(w);
        g->addLayout(h, l, 1);
    };
    linha(0, QStringLiteral("Unidade:"), edtCodUnid, {edtNomeUnid});
    linha(1, QStringLiteral("Atividade:"), edtCodEsp, {edtNomeEsp});
    linha(2, QStringLiteral("CBO:"), edtCBO, {edtNomeCBO});
    linha(3, QStringLiteral("Vinculação:"), cbVinculo, {rotulo(QStringLiteral("Valor:"), edtValor, t), edtValor, chkAtSUS, chkEspAtiva});
    linha(4, QStringLiteral("Reg.Conselho:"), edtReg, {rotulo(QStringLiteral("Órgão:"), edtOrgao, t), edtOrgao});
    linha(5, QStringLiteral("C.H.Amb.:"), edtCHAmb,
          {rotulo(QStringLiteral("C.H.Hosp.:"), edtCHHosp, t), edtCHHosp, rotulo(QStringLiteral("C.H.Outras:"), edtCHO, t), edtCHO,
           btnMaisAtiv, btnMenosAtiv});
    auto* v = new QVBoxLayout(t);
    v->addLayout(g);
    v->addWidget(grdAtividades, 1);
    // The combo already stands on its first entry before the signal is connected, so the handler
    // is called once by hand to give the value field its starting state.
    cbVinculoChange();

    for (QWidget* w : std::initializer_list<QWidget*>{edtCodUnid, edtCodEsp, edtCBO, edtValor, edtCHAmb, edtCHHosp, edtCHO})
        w->installEventFilter(this);
    connect(cbVinculo, &QComboBox::currentIndexChanged, this, &TfrmServidor::cbVinculoChange);
    connect(btnMaisAtiv, &QPushButton::clicked, this, &TfrmServidor::btnMaisAtivClick);
    connect(btnMenosAtiv, &QPushButton::clicked, this, &TfrmServidor::btnMenosAtivClick);
    connect(grdAtividades, &QTableView::doubleClicked, this, &TfrmServidor::grdAtividadesDblClick);
}

// Installs the hooks shared by all datasets. Before a record is written, SoChave receives the
// columns that identify a row of that table: one generated key for most tables, and a combination
// of columns for activities and teams.
void TfrmServidor::conectaListas()
{
    cdsServidor->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
    };
    // An activity row is identified by professional, activity, unit and CBO together. All four are
    // needed here, since none of them identifies the row alone.
    cdsAtividades->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODFUNC"), QStringLiteral("CODESP"), QStringLiteral("UNID"), QStringLiteral("CBO")});
    };
    cdsProcedimentos->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
    };
    cdsGrades->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
    };
    cdsExcecoes->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
    };
    cdsHorarios->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODIGO")});
    };
    cdsEquipes->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODEQUIPE"), QStringLiteral("CODFUNC")});
    };
    for (TClientDataSet* ds : {cdsServidor, cdsAtividades, cdsProcedimentos, cdsGrades, cdsExcecoes, cdsHorarios, cdsEquipes}) {
        ds->OnReconcileError = [this](TClientDataSet& d, const DbError& e, TUpdateKind k, const TDeltaRecord& r) {
            erroGravacao(d, e, k, r);
        };
        // Looked-up names and markers computed by the query are never written.
        ds->AfterOpen = [](TClientDataSet& d) {
            // The comparison ignores case. NFAN, for instance, comes from UPS and not from
            // FUNCESP, so it is left out of the update although btnMaisAtivClick sets it for the
            // grid.
            const QString tabela = d.UpdateTableName;
            for (const auto& f : d.Fields())
                if (f->OriginTable.compare(tabela, Qt::CaseInsensitive) != 0) f->InUpdate = false;
        };
    }
    // Any move of cdsServidor to another record reloads the lists, whichever method caused it. The
    // reload is skipped during inserts and edits, and while m_gravando is set, because reopening
    // the lists at that point would discard changes that have not been applied yet.
    connect(cdsServidor, &TClientDataSet::recordChanged, this, [this] {
        if (!m_gravando && cdsServidor->State() == TDataSetState::dsBrowse) MostraProfissional();
    });
}

namespace {

// Describes how a list with a single generated key gets a new one: the table and column to look in
// and the generator to draw from.
struct TChaveLista {
    const char* tabela;
    const char* campo;
    const char* generator;
    bool folha;   // no other list points at its rows: its key may change at the save
};

} // namespace

static const TChaveLista* chaveDaLista(const TfrmServidor& f, const TClientDataSet* ds)
{
    static const TChaveLista procedimentos{"FUNCPROCED", "COD", "GEN_FUNCPROCED", true};
    // Schedules are the one entry that is not a leaf: working hours point at them through COMP and
    // exceptions through GRADE_COD. Giving a schedule a new key during the save would leave those
    // rows pointing at the old one.
    static const TChaveLista grades{"GRADE_HORARIO", "COD", "GEN_GRADE_HORARIO_ID", false};
    static const TChaveLista horarios{"FUNCHORA", "CODIGO", "GEN_FUNCHORA", true};
    static const TChaveLista excecoes{"FUNC_EXCESSAO", "COD", "GEN_FUNCEXCECAO", true};
    if (ds == f.cdsProcedimentos) return &procedimentos;
    if (ds == f.cdsGrades) return &grades;
    if (ds == f.cdsHorarios) return &horarios;
    if (ds == f.cdsExcecoes) return &excecoes;
    // Activities and teams end here. Their keys are made of other codes, so there is nothing to
    // draw from a generator.
    return nullptr;
}

// Precondition: ds is one of the four lists known to chaveDaLista, because the description it
// returns is used at once.
qint64 TfrmServidor::ChaveNovaLista(TClientDataSet* ds)
{
    const TChaveLista* c = chaveDaLista(*this, ds);
    return ProximaChaveLivre(dmConexao->SQLConexao, QLatin1String(c->generator), QLatin1String(c->tabela),
                             QLatin1String(c->campo));
}

// Gives every row whose key was refused a new one, so that the next attempt in SalvaPendencias can
// store it. The rows were noted by erroGravacao during the failed ApplyUpdates. Emptying the list
// at the end matters because the loop there reads it to decide whether a list row or the
// professional has to move.
void TfrmServidor::TrocaChavesOcupadas()
{
    for (const auto& [ds, linha] : std::as_const(m_chavesOcupadas)) {
        // Row indexes count from 0 and record numbers from 1, so index 4 becomes record 5. An
        // index outside the rows now present is passed over.
        if (linha < 0 || linha >= ds->RecordCount()) continue;
        ds->SetRecNo(linha + 1);
        ds->Edit();
        ds->SetValue(QLatin1String(chaveDaLista(*this, ds)->campo), ChaveNovaLista(ds));
        ds->Post();
    }
    m_chavesOcupadas.clear();
}

// A key taken meanwhile by another workstation is retried under the next
// code; any other refusal is told once and the save stops.
void TfrmServidor::erroGravacao(TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d)
{
    // A taken professional code only raises the flag and shows nothing: the save loop sees
    // m_conflitoChave with no rows noted and moves the professional to the next code.
    if (&ds == cdsServidor && ChaveOcupada(ds, e, k, d, QStringLiteral("FUNCIONARIOS"), QStringLiteral("COD"))) {
        m_conflitoChave = true;
        return;
    }
    const TChaveLista* c = chaveDaLista(*this, &ds);
    // Only leaf lists are retried. The row index is noted along with the dataset, since the row
    // itself is changed later, after ApplyUpdates has returned. A conflict on a schedule key falls
    // through to the error message below.
    if (c && c->folha && ChaveOcupada(ds, e, k, d, QLatin1String(c->tabela), QLatin1String(c->campo))) {
        m_conflitoChave = true;
        m_chavesOcupadas << qMakePair(&ds, d.RowIndex);
        return;
    }
    // Tells SalvaPendencias that the user has already been informed, so the general message is not
    // shown a second time.
    m_erroMostrado = true;
    // The engine's text goes to the error record, not to the clerk.
    try {
        RegistraErro(QStringLiteral("Erro ao gravar Servidor (") + ds.UpdateTableName + QStringLiteral(")"), &e);
    } catch (const std::exception&) {
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar Servidor"));
}

qint64 TfrmServidor::codigoProfissional() const
{
    // A closed dataset gives 0 instead of a field access.
    if (!cdsServidor->Active()) return 0;
    return cdsServidor->FieldByName(QStringLiteral("COD"))->AsLargeInt();
}

bool TfrmServidor::Ativo() const
{
    return cdsServidor->Active() && cdsServidor->FieldByName(QStringLiteral("ATIVO"))->AsString() == QLatin1String("S");
}

// Called after a change in one of the lists, so that the professional's record is open for editing
// too and the form counts as changed. A record already in insert or edit is left in that state.
void TfrmServidor::editaProfissional()
{
    if (cdsServidor->State() == TDataSetState::dsBrowse) cdsServidor->Edit();
}

// Gathers the key and focus handling of the fields on all pages. Keys handled here return true and
// go no further; focus events run their enter or exit method and are still passed on to the base
// class.
bool TfrmServidor::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool codigo = watched == dbedtCod || watched == dbedtCPF || watched == edtCodUnid || watched == edtCodEsp
            || watched == edtCBO || watched == edtServico || watched == edtClassif || watched == edtCHAmb
            || watched == edtCHHosp || watched == edtCHO || watched == edtQuant || watched == edtTempo
            || watched == edtExcQtd;
        // Code fields refuse printable characters that TeclaDeCodigo does not accept. Keys without
        // printable text, such as arrows and Backspace, pass this test and keep working.
        if (codigo) {
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        }
        if (k->key() == Qt::Key_F2) {
            // Each search writes the chosen code into its field itself; F2 in a field that has no
            // search falls through to the base class.
            if (watched == dbedtCod) { PesquisaProfissional(); return true; }
            if (watched == edtCodUnid) { PesquisaUnidade(); return true; }
            if (watched == edtCodEsp) { PesquisaAtividade(); return true; }
            if (watched == edtCBO) { PesquisaCBO(); return true; }
            if (watched == edtProced) { PesquisaProcedimento(); return true; }
            if (watched == edtServico) { PesquisaServico(); return true; }
            if (watched == edtClassif) { PesquisaClassificacao(); return true; }
        }
        if (k->key() == Qt::Key_F3 && (watched == edtCodUnid || watched == edtCodEsp || watched == edtCBO)) {
            const QString nome = watched == edtCodUnid  ? QStringLiteral("frmCadUPS")
                                 : watched == edtCodEsp ? QStringLiteral("frmAtividProfiss")
                                                        : QStringLiteral("FrmCadastroCBO");
            TFuncaoConfig::AbreForm(nome, dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 2);
            return true;
        }
    } else if (tipo == QEvent::FocusIn) {
        if (watched == dbedtCod) dbedtCodEnter();
        else if (watched == edtServico) EntraServico();
        else if (watched == edtClassif) EntraClassificacao();
        else if (watched == edtDtIniEscala || watched == edtDtFimEscala) EntraValidadeEscala();
        else if (watched == edtExcInicio) EntraExcInicio();
        else if (watched == edtExcFinal) EntraExcFinal();
    } else if (tipo == QEvent::FocusOut) {
        // Leaving a field is where a typed code is resolved into its name or checked. Methods that
        // set a field from code have to call the same exit method themselves.
        if (watched == dbedtCod) dbedtCodExit();
        else if (watched == dbedtCPF) dbedtCPFExit();
        else if (watched == dbedtCNS) dbedtCNSExit();
        else if (watched == edtCodUnid) edtCodUnidExit();
        else if (watched == edtCodEsp) edtCodEspExit();
        else if (watched == edtCBO) edtCBOExit();
        else if (watched == edtValor) edtValorExit();
        else if (watched == edtHoraIni) edtHoraIniExit();
        else if (watched == edtHoraFim) edtHoraFimExit();
        else if (watched == edtTempo) edtTempoExit();
        else if (watched == edtQuant) edtQuantExit();
        else if (watched == edtAdmissao) edtAdmissaoExit();
        else if (watched == edtProced) edtProcedExit();
        else if (watched == edtServico) edtServicoExit();
        else if (watched == edtClassif) edtClassifExit();
        else if (watched == cbUnidEquipe) cbUnidEquipeChange();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmServidor::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

void TfrmServidor::FormKeyPress(QObject* Sender, QChar& Key)
{
    TfrmCustomBase::FormKeyPress(Sender, Key);
}

// ---------------------------------------------------------------- opening

void TfrmServidor::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    edtExcQtd->setText(QStringLiteral("0"));
    // Every dataset gets its connection before the first Open. The six lists are not opened here:
    // that happens in MostraProfissional, once a professional is known.
    for (TClientDataSet* ds : {cdsServidor, cdsAtividades, cdsProcedimentos, cdsGrades, cdsExcecoes, cdsHorarios, cdsEquipes})
        ds->SetConnection(&dmConexao->SQLConexao);
    auto& c = dmConexao->SQLConexao;
    cbUFRegistro->clear();
    // The blank first entry with an empty value stands for no state chosen, so a professional
    // without one has an entry to match.
    cbUFRegistro->addItem(QString(), QVariant());
    for (const auto& l : c.select(QStringLiteral("select CODI_UEFE, SIGL_UEFE, NOME_UEFE from UEFE order by SIGL_UEFE")))
        cbUFRegistro->addItem(l[1].toString() + QStringLiteral(" - ") + l[2].toString(), l[0]);
    cbPrograma->clear();
    cbPrograma->addItem(QString(), QVariant());
    for (const auto& l : c.select(QStringLiteral("select CODI_PROGRAMA, NOME_PROGRAMA from PROGRAMAS order by NOME_PROGRAMA")))
        cbPrograma->addItem(l[1].toString(), l[0]);
    cdsServidor->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    // A user with read-only permission lands on the last professional, with the save buttons off
    // and all fields locked. No blank record is begun, and the settings read below are skipped
    // because only the save checks use them.
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        for (const auto& f : cdsServidor->Fields()) f->ReadOnly = true;
        cdsServidor->Last();
        MostraProfissional();
        // The first page, once the pages the record turns off and on are set.
        pgcAbas->setCurrentWidget(tabAtividade);
        return;
    }
    NovoProfissional();
    pgcAbas->setCurrentWidget(tabAtividade);
    // Without a CONFIG row both members keep the values they had. IntegracaoEsus equal to S makes
    // the CNS mandatory in ValidaPendencias.
    const auto linhas = c.select(QStringLiteral("select integracao_esus, CMICODUPS from CONFIG"));
    if (!linhas.isEmpty()) {
        IntegracaoEsus = linhas[0][0].toString().trimmed();
        UnidadeCMI = linhas[0][1].toLongLong();
    }
}

// Begins a blank professional with its default values. It does nothing for a read-only user or
// before the dataset is open, so callers may use it without testing either.
void TfrmServidor::NovoProfissional()
{
    if (SomenteLeitura || !cdsServidor->Active()) return;
    m_ativEmEdicao = false;
    m_horarioEmEdicao = m_excecaoEmEdicao = m_procedEmEdicao = 0;
    // Holds back the reload tied to recordChanged until the defaults are in place;
    // MostraProfissional is then called once, below.
    m_gravando = true;
    cdsServidor->Insert();
    // This code is only a proposal for the screen. SalvaPendencias asks for the next code again,
    // since others may have saved in the meantime.
    cdsServidor->SetValue(QStringLiteral("COD"),
                          TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Funcionarios"), QStringLiteral("Cod")));
    cdsServidor->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    cdsServidor->SetValue(QStringLiteral("LAUDO"), 0);
    if (dmGeral) cdsServidor->SetValue(QStringLiteral("USU"), dmGeral->CodigoUsuario.toInt());
    m_gravando = false;
    MostraProfissional();
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

// Brings the pages in line with the current professional. The edit markers are dropped first
// because they refer to rows of the lists about to be reloaded. The activity choice is rebuilt
// only after the activities have been read, as it is filled from their rows.
void TfrmServidor::MostraProfissional()
{
    m_ativEmEdicao = false;
    m_horarioEmEdicao = m_excecaoEmEdicao = m_procedEmEdicao = 0;
    CarregaAtividades();
    MontaListaAtividades();
    CarregaEscalas();
    LimpaEdits();
    HabilitaAbas();
}

// A professional not yet stored reads empty lists: the code it shows is only
// proposed, and another workstation may store its own professional under it
// meanwhile; reading by that code would bring that professional's rows into
// this one's lists, and the save would take them over.
qint64 TfrmServidor::codigoDasListas() const
{
    // With -1 as the parameter the lists still open and have their columns, so rows can be
    // appended to them before the professional is stored.
    return cdsServidor->State() == TDataSetState::dsInsert ? -1 : codigoProfissional();
}

void TfrmServidor::CarregaAtividades()
{
    // The code is read once, before the loop. A changed parameter takes effect only by closing and
    // opening the list again, and rows not yet applied are lost with that, so pending changes must
    // be settled before this is called.
    const qint64 cod = codigoDasListas();
    for (TClientDataSet* ds : {cdsAtividades, cdsProcedimentos}) {
        ds->Close();
        ds->SetParams({cod});
        ds->Open();
    }
}

void TfrmServidor::CarregaEscalas()
{
    const qint64 cod = codigoDasListas();
    for (TClientDataSet* ds : {cdsGrades, cdsExcecoes, cdsHorarios, cdsEquipes}) {
        ds->Close();
        ds->SetParams({cod});
        ds->Open();
    }
    // The schedule combos are refilled only after the lists have been reopened for this
    // professional.
    preencheCombosGrade();
}

// The activity choice of the procedure tab, one entry per activity.
void TfrmServidor::MontaListaAtividades()
{
    // Each entry carries unit, activity and CBO as its data, in that order, so the choice can be
    // read back without taking the displayed text apart. Rows are read by index, and the dataset
    // is not stepped through with First and Next.
    cbAtivProced->clear();
    for (int r = 0; r < cdsAtividades->RecordCount(); ++r) {
        const auto v = [&](const char* campo) {
            return cdsAtividades->RowValue(r, cdsAtividades->FieldByName(QLatin1String(campo))->Index());
        };
        const QString descricao = v("NOMEESP").toString() + QStringLiteral(" - ") + v("CBO").toString()
            + QStringLiteral(" - ") + v("NFAN").toString();
        cbAtivProced->addItem(descricao, QStringList{v("UNID").toString(), v("CODESP").toString(), v("CBO").toString()});
    }
    // No activity is preselected; the user has to choose one.
    cbAtivProced->setCurrentIndex(-1);
}

// An inactive professional loses access to four pages, while the teams page stays as it is. If the
// page on display is among the four, the tab widget moves to another one, which is why callers set
// the current page after this has run.
void TfrmServidor::HabilitaAbas()
{
    const bool ativo = Ativo();
    for (QWidget* t : {tabAtividade, tabEscala, tabProcedimentos, tabExcecao}) pgcAbas->setTabEnabled(pgcAbas->indexOf(t), ativo);
    gbRegistro->setStyleSheet(ativo ? QString() : QStringLiteral("QGroupBox { background-color: #FFFFE0; }"));
    lblInativo->setStyleSheet(ativo ? QString() : QStringLiteral("color: red;"));
}

void TfrmServidor::LimpaEdits()
{
    limpaAtividade();
    limpaEscala();
    limpaProcedimento();
    edtExcInicio->SetDateText(QString());
    edtExcFinal->SetDateText(QString());
    edtExcQtd->setText(QStringLiteral("0"));
    // Loading a row for editing switches off its grid and delete button; this turns them all back
    // on, whichever page was in use.
    for (QWidget* w : std::initializer_list<QWidget*>{grdAtividades, grdEscala, grdExcecao, grdProced, btnMenosAtiv,
                                                       btnMenosEscala, btnMenosExc, btnMenosProced, btnMenosEquipe})
        w->setEnabled(true);
}

void TfrmServidor::limpaAtividade()
{
    for (QLineEdit* e : {edtCodUnid, edtNomeUnid, edtCodEsp, edtNomeEsp, edtCBO, edtNomeCBO, edtValor, edtReg, edtOrgao, edtCHAmb,
                         edtCHHosp, edtCHO})
        e->clear();
    cbVinculo->setCurrentIndex(0);
    chkAtSUS->setChecked(false);
    // Unit and activity are locked while a row is edited, so clearing the form has to unlock them,
    // or no new activity could be typed.
    edtCodUnid->setEnabled(true);
    edtCodEsp->setEnabled(true);
    m_ativEmEdicao = false;
    grdAtividades->setEnabled(true);
    btnMenosAtiv->setEnabled(true);
}

// Refuses to deactivate a professional whom some unit names in UPS.FUNC as the one responsible.
// Both the box and the field are set back, since the click may already have reached the record.
// The pages are refreshed in every case, so they follow the final state of the box.
void TfrmServidor::chkAtivoClick()
{
    if (!chkAtivo->isChecked() && TFuncaoGeral::EmEdicao(cdsServidor)) {
        const qint64 cod = codigoProfissional();
        if (dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 1 from UPS where FUNC = ?"), {cod}).isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Funcionário é o responsável pela Unidade, impossível de desativar"));
            chkAtivo->setChecked(true);
            cdsServidor->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
        }
    }
    HabilitaAbas();
}

void TfrmServidor::dbedtCPFExit()
{
    // An empty CPF is accepted. The message here does not stop anything by itself; SalvaPendencias
    // repeats the test and refuses the save.
    const QString cpf = DataBinding::maskedValue(dbedtCPF).trimmed();
    if (!cpf.isEmpty() && !TCheckCPF::IsValid(cpf)) TFuncaoGeral::Mensagem(QStringLiteral("CPF Inválido!"), dbedtCPF);
}

void TfrmServidor::dbedtCNSExit()
{
    // The result is not used here, only the message matters; the same check decides in
    // SalvaPendencias whether the save goes on.
    TFuncaoLocal::ValidaCNS(dbedtCNS->text().trimmed(), QString(), false, true);
}

// Remembers the code and the state the record had before any typing. The field is bound to the
// record, so by the time dbedtCodExit runs both may already have changed.
void TfrmServidor::dbedtCodEnter()
{
    if (!cdsServidor->Active()) return;
    m_codEntrada = cdsServidor->FieldByName(QStringLiteral("COD"))->AsString();
    m_estadoCodEntrada = cdsServidor->State();
    m_codEntrou = true;
}

// Treats a typed code as a request to go to that professional, not as a change of key. With record
// 12 on screen and 45 typed, the field and the record go back to 12, pending changes of 12 are
// offered for saving, and only then is 45 looked up. If the save is refused, the form stays on 12.
void TfrmServidor::dbedtCodExit()
{
    if (!cdsServidor->Active()) return;
    TField* campo = cdsServidor->FieldByName(QStringLiteral("COD"));
    // The edit writes what is typed into the record: the code to compare
    // with is the one the record had when the edit was entered.
    const QString atual = m_codEntrou ? m_codEntrada : campo->AsString();
    const TDataSetState estado = m_codEntrou ? m_estadoCodEntrada : cdsServidor->State();
    m_codEntrou = false;
    const QString digitado = dbedtCod->text().trimmed();
    if (digitado == atual) return;
    // The typed text goes back; the current professional is offered for saving.
    if (campo->AsString() != atual) {
        // If typing the code was what put a browsed record into edit, that edit is cancelled
        // whole, so it does not count as a pending change. If the record was already being edited,
        // only the code is restored and the user's other changes survive.
        if (estado == TDataSetState::dsBrowse && TFuncaoGeral::EmEdicao(cdsServidor)) cdsServidor->Cancel();
        else campo->SetAsString(atual);
    }
    dbedtCod->setText(atual);
    if (!SalvaPendencias(true)) return;
    if (cdsServidor->State() != TDataSetState::dsBrowse) cdsServidor->Cancel();
    bool ok = false;
    const qint64 codigo = digitado.toLongLong(&ok);
    // A code that is unknown, blank or not a number leads to a new professional, who receives the
    // next free code and not the one typed.
    if (ok && cdsServidor->Locate(QStringLiteral("COD"), codigo))
        MostraProfissional();
    else
        NovoProfissional();
}

// Pending changes are settled before the search opens; a refused save stops it. Closing the search
// without a choice leaves the current professional in place.
void TfrmServidor::PesquisaProfissional()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    pesquisa->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa->AdicionaColuna(QStringLiteral("CNS"), QStringLiteral("CNS"), QString(), 80);
    pesquisa->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Servidor"), QString(), 230);
    const QString codigo = pesquisa->Pesquisa(QStringLiteral("Profissional"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                              QStringLiteral("select distinct Cod, Nome, CNS from FUNCIONARIOS order by Nome"),
                                              false);
    if (codigo.isEmpty()) return;
    if (cdsServidor->State() != TDataSetState::dsBrowse) cdsServidor->Cancel();
    if (cdsServidor->Locate(QStringLiteral("COD"), codigo.toLongLong()))
        MostraProfissional();
    else
        NovoProfissional();
}

// ---------------------------------------------------------------- saving

bool TfrmServidor::ValidaPendencias()
{
    // Shows the reason on the page where it can be dealt with and returns false, so every check
    // below can refuse in one statement. A null page means the field lies outside the pages and
    // the current one stays.
    const auto recusa = [this](const QString& texto, QWidget* aba) {
        if (aba) pgcAbas->setCurrentWidget(aba);
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), texto, mbOK);
        return false;
    };
    // A row loaded into the edit fields but not confirmed would be missing from the save, so it
    // has to be finished first. For activities the marker is a flag; for the other three it is a
    // number, where 0 means no row is being edited.
    if (m_ativEmEdicao) return recusa(QStringLiteral("Existem dados da atividade profissional em edição"), tabAtividade);
    if (m_procedEmEdicao != 0) return recusa(QStringLiteral("Existem dados de procedimentos em edição"), tabProcedimentos);
    if (m_horarioEmEdicao != 0) return recusa(QStringLiteral("Existem dados de escala em edição"), tabEscala);
    if (m_excecaoEmEdicao != 0) return recusa(QStringLiteral("Existem dados de excessão em edição"), tabExcecao);
    if (IntegracaoEsus == QLatin1String("S") && cdsServidor->FieldByName(QStringLiteral("CNS"))->AsString().trimmed().isEmpty())
        return recusa(QStringLiteral("O CNS do profissional não foi informado. Esta informação é obrigatória para envio de "
                                     "dados para o e-SUS."),
                      nullptr);
    return true;
}

// Carries a changed professional code into the lists that store it, under CODFUNC or MED depending
// on the table. It has to follow every change of COD made during a save, or the rows would be
// stored under the old code.
bool TfrmServidor::trocaCodigoListas(const QVariant& novo)
{
    Territorio::TrocaChaveLista(cdsAtividades, QStringLiteral("CODFUNC"), novo);
    Territorio::TrocaChaveLista(cdsProcedimentos, QStringLiteral("MED"), novo);
    Territorio::TrocaChaveLista(cdsGrades, QStringLiteral("MED"), novo);
    Territorio::TrocaChaveLista(cdsEquipes, QStringLiteral("CODFUNC"), novo);
    return true;
}

// Settles whatever is pending and returns true when the caller may go on. That covers three cases:
// nothing had changed, the user declined to save and the changes were dropped, or everything was
// stored. False means that a check or the database refused, and the changes remain on the form.
// Pergunta decides whether the user is asked first; btnGravarClick passes false because the click
// is already the answer.
bool TfrmServidor::SalvaPendencias(bool Pergunta)
{
    if (!cdsServidor->Active()) return true;
    const bool listasAlteradas = cdsAtividades->ChangeCount() + cdsProcedimentos->ChangeCount() + cdsGrades->ChangeCount()
            + cdsExcecoes->ChangeCount() + cdsHorarios->ChangeCount() + cdsEquipes->ChangeCount()
        > 0;
    // SemAlteracaoPendente is given cdsServidor and not the lists. Opening the professional for
    // editing is what makes a change in a list alone count as something to save.
    if (listasAlteradas && !SomenteLeitura) editaProfissional();
    if (TFuncaoConfig::SemAlteracaoPendente(cdsServidor, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Declining drops the record in progress first and then the logged changes of all seven
        // datasets. m_gravando stays set throughout, so the record changes this causes do not
        // reload the lists halfway through.
        m_gravando = true;
        cdsServidor->Cancel();
        for (TClientDataSet* ds : {cdsServidor, cdsAtividades, cdsProcedimentos, cdsGrades, cdsExcecoes, cdsHorarios, cdsEquipes})
            ds->CancelUpdates();
        m_gravando = false;
        LimpaEdits();
        return true;
    }
    if (!ValidaPendencias()) return false;
    const QString cns = cdsServidor->FieldByName(QStringLiteral("CNS"))->AsString().trimmed();
    if (!TFuncaoLocal::ValidaCNS(cns, QString(), false, true)) return false;
    // The exit's message alone lets F4 store a refused CPF.
    const QString cpf = cdsServidor->FieldByName(QStringLiteral("CPF"))->AsString().trimmed();
    if (!cpf.isEmpty() && !TCheckCPF::IsValid(cpf)) {
        TFuncaoGeral::Mensagem(QStringLiteral("CPF Inválido!"), dbedtCPF);
        return false;
    }
    const bool ativo = Ativo();
    // An inactive professional needs a date of inactivity. For an active one the date is cleared
    // further down, so the two fields cannot contradict each other in the stored record.
    if (!ativo && cdsServidor->FieldByName(QStringLiteral("DATA"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Inativo vazia"), dbedtData);
        return false;
    }

    m_gravando = true;
    // The guard resets the flag on every way out, including the early returns below and an
    // exception.
    const auto fim = qScopeGuard([this] { m_gravando = false; });
    editaProfissional();
    if (ativo) cdsServidor->FieldByName(QStringLiteral("DATA"))->Clear();
    // The code the user saw: a new professional stored under another one is told so.
    const bool novo = cdsServidor->State() == TDataSetState::dsInsert;
    const qint64 codigoMostrado = codigoProfissional();
    // The proposed code may have been used since the form showed it. If 120 was shown and the next
    // free code is now 121, the record and its lists move to 121 before the first attempt, and the
    // user is told at the end.
    if (novo) {
        const qint64 proximo = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Funcionarios"), QStringLiteral("Cod"));
        if (proximo != codigoMostrado) {
            cdsServidor->SetValue(QStringLiteral("COD"), proximo);
            trocaCodigoListas(proximo);
        }
    }
    if (dmGeral) cdsServidor->SetValue(QStringLiteral("USU"), dmGeral->CodigoUsuario.toInt());
    cdsServidor->Post();
    m_erroMostrado = false;
    // The professional and the six lists go in one transaction; a code taken
    // meanwhile by another workstation moves to the next free one, and the
    // lists follow it.
    bool gravou = false;
    // Each attempt applies all seven datasets and succeeds only if no error is counted. Both
    // conflict records are cleared first, so what is found afterwards belongs to this attempt
    // alone. The limit of ten keeps constant competition for codes from holding the form in the
    // loop.
    for (int tentativa = 1; tentativa <= 10; ++tentativa) {
        m_conflitoChave = false;
        m_chavesOcupadas.clear();
        if (TClientDataSet::ApplyUpdates(
                {cdsServidor, cdsAtividades, cdsProcedimentos, cdsGrades, cdsExcecoes, cdsHorarios, cdsEquipes})
            == 0) {
            gravou = true;
            break;
        }
        // Any refusal other than a taken key would fail again in the same way, so it ends the
        // loop.
        if (!m_conflitoChave) break;
        // Refused list rows are dealt with first. Only when none was noted does the conflict
        // concern the professional's own code, which then changes together with the lists that
        // store it.
        if (!m_chavesOcupadas.isEmpty()) {
            // A list's row found its key taken: that row moves on, the professional keeps his code.
            TrocaChavesOcupadas();
            continue;
        }
        const qint64 proximo = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Funcionarios"), QStringLiteral("Cod"));
        cdsServidor->Edit();
        cdsServidor->SetValue(QStringLiteral("COD"), proximo);
        cdsServidor->Post();
        trocaCodigoListas(proximo);
    }
    if (!gravou) {
        // Covers failures that showed nothing themselves, such as ten key conflicts in a row.
        if (!m_erroMostrado) TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar Servidor"));
        return false;
    }
    const qint64 cod = codigoProfissional();
    if (novo && cod != codigoMostrado)
        TFuncaoGeral::Mensagem(QStringLiteral("O código ") + QString::number(codigoMostrado)
                               + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                               + QString::number(cod) + QLatin1Char('.'));
    // The table is read again so that the form works on what was stored, and the cursor goes back
    // to the saved code. The list reload stays off here, because the guard clears m_gravando only
    // on return.
    cdsServidor->Close();
    cdsServidor->Open();
    cdsServidor->Locate(QStringLiteral("COD"), cod);
    return true;
}

void TfrmServidor::btnGravarClick()
{
    bool gravou = false;
    try {
        // An EAbort raised during the save counts as not saved: the entered data stay on the form.
        // After a successful save a blank professional is started for the next entry.
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        gravou = false;
    }
    if (gravou && !SomenteLeitura) NovoProfissional();
    pgcAbas->setCurrentWidget(tabAtividade);
}

void TfrmServidor::btnCancelarClick()
{
    // Discards the record in progress and the logged changes of all lists without asking, then
    // starts a blank professional. The flag keeps the lists from being reloaded in between.
    m_gravando = true;
    cdsServidor->Cancel();
    for (TClientDataSet* ds : {cdsServidor, cdsAtividades, cdsProcedimentos, cdsGrades, cdsExcecoes, cdsHorarios, cdsEquipes})
        ds->CancelUpdates();
    m_gravando = false;
    LimpaEdits();
    NovoProfissional();
}

// ---------------------------------------------------------------- deleting

void TfrmServidor::btnExcluirClick()
{
    if (SomenteLeitura || !cdsServidor->Active() || dbedtCod->text().trimmed().isEmpty()) return;
    const qint64 cod = codigoProfissional();
    auto& c = dmConexao->SQLConexao;
    // Pairs of table and column in which a professional may be referenced. A single match is
    // enough to refuse the deletion; a new table that refers to professionals belongs in this
    // list.
    const QVector<QPair<QString, QString>> usos = {
        {QStringLiteral("ATENDNOVO"), QStringLiteral("MED")},   {QStringLiteral("DISTRIB"), QStringLiteral("MEDICO")},
        {QStringLiteral("BPAINDIV1"), QStringLiteral("MED")},   {QStringLiteral("MICROAREA"), QStringLiteral("AGENTE")},
        {QStringLiteral("CMIAGENDA"), QStringLiteral("MED_COD")},
    };
    for (const auto& u : usos) {
        if (TFuncaoGeral::ExisteValor(u.first, u.second, QString::number(cod))) {
            TFuncaoGeral::Mensagem(QStringLiteral("Este Funcionário está em uso em outra tabela. Não será excluído"));
            return;
        }
    }
    // Appointments do not hold the professional's code. They point at a schedule through COMP, so
    // the search goes by way of the professional's schedules.
    if (c.selectValue(QStringLiteral("select first 1 1 from AGENDA_CONSULTA A inner join GRADE_HORARIO G on G.COD = A.COMP "
                                     "where G.MED = ?"),
                      {cod})
            .isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é possível excluir! Este profissional possui consulta agendada"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // A professional still being inserted was never stored: it is only discarded.
    if (cdsServidor->State() == TDataSetState::dsInsert) {
        btnCancelarClick();
        return;
    }
    try {
        // The rows are deleted directly in the database and not through the client datasets. One
        // transaction covers them all and is committed only after the last statement, so a
        // professional is not left half deleted.
        auto tr = c.startTransaction();
        const QString grades = QStringLiteral("(select G.COD from GRADE_HORARIO G where G.MED = ?)");
        // Working hours and exceptions are found through the professional's schedules, so they
        // must go before the schedules do. The professional's own row comes last, after everything
        // that refers to it.
        tr->execute(QStringLiteral("delete from FUNCHORA where COMP in ") + grades, {cod});
        tr->execute(QStringLiteral("delete from FUNC_EXCESSAO where GRADE_COD in ") + grades, {cod});
        tr->execute(QStringLiteral("delete from GRADE_HORARIO where MED = ?"), {cod});
        tr->execute(QStringLiteral("delete from FUNCESP where CODFUNC = ?"), {cod});
        tr->execute(QStringLiteral("delete from FUNCPROCED where MED = ?"), {cod});
        tr->execute(QStringLiteral("delete from EQUIPE2 where CODFUNC = ?"), {cod});
        tr->execute(QStringLiteral("delete from FUNCIONARIOS where COD = ?"), {cod});
        tr->commit();
    } catch (const DbError&) {
        // A database refusal here is reported as the record being in use, the same answer as for
        // the checks above.
        TFuncaoGeral::Mensagem(QStringLiteral("Este Funcionário está em uso em outra tabela. Não será excluído"));
        return;
    }
    // Whatever the lists still hold belongs to the deleted professional and is dropped, so no
    // later save tries to write it. Reading the table again removes the deleted row from the form.
    m_gravando = true;
    cdsServidor->Cancel();
    for (TClientDataSet* ds : {cdsAtividades, cdsProcedimentos, cdsGrades, cdsExcecoes, cdsHorarios, cdsEquipes})
        ds->CancelUpdates();
    cdsServidor->Close();
    cdsServidor->Open();
    m_gravando = false;
    // Used here for what follows a save: with nothing left pending it begins a blank professional,
    // and that reloads the lists.
    btnGravarClick();
    pgcAbas->setCurrentWidget(tabAtividade);
}

// The four buttons differ only in the direction letter. The lists are not touched here: when
// cdsServidor reaches another record, the recordChanged handler set up in conectaListas reloads
// them.
void TfrmServidor::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsServidor, QStringLiteral("F"), true); }
void TfrmServidor::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsServidor, QStringLiteral("P"), true); }
void TfrmServidor::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsServidor, QStringLiteral("N"), true); }
void TfrmServidor::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsServidor, QStringLiteral("L"), true); }

// ---------------------------------------------------------------- list helpers

bool TfrmServidor::localizaLinha(TClientDataSet* ds, const std::function<bool(TClientDataSet&)>& achou)
{
    // The search moves the dataset's own cursor. On success it stays on the row found, ready for
    // Edit; on failure, or with an empty list, it ends past the last row.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (achou(*ds)) return true;
    return false;
}

void TfrmServidor::excluiLinha(TClientDataSet* ds, int linha)
{
    // linha counts from 0, as grid rows do, and is turned into a record number counting from 1.
    ds->SetRecNo(linha + 1);
    ds->Delete();
}

// ---------------------------------------------------------------- activities

void TfrmServidor::cbVinculoChange()
{
    // Only the second entry, self-employed, has a consultation value. For an employee the field is
    // emptied, disabled and shown in grey.
    const bool autonomo = cbVinculo->currentIndex() == 1;
    edtValor->setEnabled(autonomo);
    if (!autonomo) edtValor->clear();
    edtValor->setStyleSheet(autonomo ? QString() : QStringLiteral("background-color: #D3D3D3;"));
}

void TfrmServidor::edtValorExit()
{
    const QString t = edtValor->text().trimmed();
    if (t.isEmpty()) return;
    bool ok = false;
    // The comma is accepted as decimal sign and the text is rewritten with two places, so 12,5
    // becomes 12,50. A thousands point is not accepted: 1.234,5 turns into 1.234.5, which is no
    // number, and the message appears.
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("Valor digitado inválido"), edtValor);
        return;
    }
    edtValor->setText(QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void TfrmServidor::edtCodUnidExit()
{
    // Only active units are found. An inactive or unknown code leaves the name empty, and
    // btnMaisAtivClick takes an empty name as an invalid code, so the name field also carries the
    // result of the check.
    edtNomeUnid->setText(
        Territorio::NomePorCodigo(QStringLiteral("select NFAN from UPS where COD = ? and ATIVO = 'S'"), edtCodUnid->text()));
}

void TfrmServidor::edtCodEspExit()
{
    edtNomeEsp->setText(Territorio::NomePorCodigo(QStringLiteral("select NOME from ATIVIDADESP where COD = ?"), edtCodEsp->text()));
}

void TfrmServidor::edtCBOExit()
{
    // The name is cleared first, so an unknown or inactive CBO leaves it empty and the activity
    // cannot be added. Only the value N refuses a code; a CBO with no ATIVO value is accepted.
    edtNomeCBO->clear();
    const QString cbo = edtCBO->text().trimmed();
    if (cbo.isEmpty()) return;
    const auto l = dmConexao->SQLConexao.select(QStringLiteral("select DESCRICAO, ATIVO from CBO where CODIGO = ?"), {cbo});
    if (l.isEmpty()) return;
    if (l[0][1].toString().trimmed() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("C.B.O. inativo. Não será aceito"), edtCBO);
        return;
    }
    edtNomeCBO->setText(l[0][0].toString());
}

void TfrmServidor::PesquisaUnidade()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da UPS"), QString(), 300);
    const QString c = p->Pesquisa(QStringLiteral("Unidade Prestadora de Serviço"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select Cod, NFan as Nome from UPS where Ativo = 'S' order by NFan"), false);
    if (c.isEmpty()) return;
    // The exit method is called by hand to bring in the name, since the field did not lose focus.
    // The cursor then moves on to the next field of the entry.
    edtCodUnid->setText(c);
    edtCodUnidExit();
    edtCodEsp->setFocus(Qt::OtherFocusReason);
}

void TfrmServidor::PesquisaAtividade()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Atividade"), QString(), 300);
    const QString c = p->Pesquisa(QStringLiteral("Atividade Profissional"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select Cod, Nome from ATIVIDADESP order by Nome"), false);
    if (c.isEmpty()) return;
    edtCodEsp->setText(c);
    edtCodEspExit();
    edtCBO->setFocus(Qt::OtherFocusReason);
}

void TfrmServidor::PesquisaCBO()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição do CBO"), QString(), 270);
    p->AdicionaColuna(QStringLiteral("Medico"), QStringLiteral("Médico"), QStringLiteral("C"), 40);
    // The search offers only CBO codes that are flagged as imported and are either active or
    // without an active mark.
    const QString c = p->Pesquisa(
        QStringLiteral("CBO"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
        QStringLiteral("select Codigo, Descricao, case when Medico = 1 then 'S' else ' ' end as Medico from CBO "
                       "where (coalesce(Ativo, '') = '' or Ativo = 'S') and Importado_SIA = 'S' order by Descricao"),
        false);
    if (c.isEmpty()) return;
    edtCBO->setText(c);
    edtCBOExit();
    cbVinculo->setFocus(Qt::OtherFocusReason);
}

// Adds the typed activity to the list or, when a row was loaded by double click, writes the
// changes back to that row. Everything is checked before the dataset is touched, so a refusal
// leaves both the list and the typed data as they were. Nothing reaches the database until the
// professional is saved.
void TfrmServidor::btnMaisAtivClick()
{
    if (SomenteLeitura || !cdsServidor->Active()) return;
    if (!Ativo()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Funcionário está Inativo"));
        return;
    }
    // The names are looked up again because the button can be used by keyboard or right after a
    // change of code, and the checks below rely on them.
    edtCodUnidExit();
    edtCodEspExit();
    if (edtNomeUnid->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código da unidade prestadora de serviços inválido"), edtCodUnid);
        return;
    }
    if (edtNomeEsp->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código da atividade profissional inválido"), edtCodEsp);
        return;
    }
    if (edtNomeCBO->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("O código do CBO deve ser informado"), edtCBO);
        return;
    }
    if (cbVinculo->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione o tipo de Vinculação"), cbVinculo);
        return;
    }
    double valor = 0;
    // The value is read only for a self-employed link; an employee is stored with 0.
    if (cbVinculo->currentIndex() == 1) {
        bool ok = false;
        valor = edtValor->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok) {
            TFuncaoGeral::Mensagem(QStringLiteral("Valor da consulta inválido!"), edtValor);
            return;
        }
    } else {
        edtValor->setText(QStringLiteral("0,00"));
    }
    const qint64 func = codigoProfissional();
    const qint64 unid = edtCodUnid->text().toLongLong();
    const qint64 esp = edtCodEsp->text().toLongLong();
    const int iUnid = cdsAtividades->FieldByName(QStringLiteral("UNID"))->Index();
    const int iEsp = cdsAtividades->FieldByName(QStringLiteral("CODESP"))->Index();
    // A professional may have each pair of unit and activity only once, even with a different CBO.
    // The row being edited would match itself, so its own pair is let through: when editing unit 3
    // with activity 10, the existing row 3/10 is no obstacle.
    for (int r = 0; r < cdsAtividades->RecordCount(); ++r) {
        const bool mesma = cdsAtividades->RowValue(r, iUnid).toLongLong() == unid && cdsAtividades->RowValue(r, iEsp).toLongLong() == esp;
        const bool emEdicao = m_ativEmEdicao && unid == m_ativUnid && esp == m_ativEsp;
        if (mesma && !emEdicao) {
            TFuncaoGeral::Mensagem(QStringLiteral("Insira especialidades diferentes para o mesmo servidor em uma mesma unidade."));
            return;
        }
    }
    if (m_ativEmEdicao) {
        // The row is found again by the unit and activity noted at the double click, not by the
        // cursor, which may have moved since then.
        const bool achou = localizaLinha(cdsAtividades, [&](TClientDataSet& ds) {
            return ds.FieldByName(QStringLiteral("UNID"))->AsLargeInt() == m_ativUnid
                && ds.FieldByName(QStringLiteral("CODESP"))->AsLargeInt() == m_ativEsp;
        });
        if (!achou) TFuncaoGeral::Mensagem(QStringLiteral("Atividade Profissional não localizada"));
        cdsAtividades->Edit();
        cdsAtividades->SetValue(QStringLiteral("STATUS"), QStringLiteral("Alt"));
    } else {
        cdsAtividades->Append();
        cdsAtividades->SetValue(QStringLiteral("STATUS"), QStringLiteral("Ins"));
    }
    const auto horas = [](QLineEdit* e) { return e->text().trimmed().toInt(); };
    cdsAtividades->SetValue(QStringLiteral("CBO"), edtCBO->text().trimmed());
    cdsAtividades->SetValue(QStringLiteral("CODFUNC"), func);
    cdsAtividades->SetValue(QStringLiteral("CODESP"), esp);
    cdsAtividades->SetValue(QStringLiteral("UNID"), unid);
    cdsAtividades->SetValue(QStringLiteral("VINC"), cbVinculo->currentIndex() == 1 ? QStringLiteral("A") : QStringLiteral("V"));
    cdsAtividades->SetValue(QStringLiteral("VALOR"), valor);
    cdsAtividades->SetValue(QStringLiteral("REG"), edtReg->text().trimmed());
    cdsAtividades->SetValue(QStringLiteral("ORGAO"), edtOrgao->text().trimmed());
    // The names are set as well, because the grid and the activity choice read them from the row;
    // they were joined in by the query and would be blank for a row just appended.
    cdsAtividades->SetValue(QStringLiteral("NFAN"), edtNomeUnid->text());
    cdsAtividades->SetValue(QStringLiteral("NOMEESP"), edtNomeEsp->text());
    if (dmGeral) cdsAtividades->SetValue(QStringLiteral("USUARIO_COD"), dmGeral->CodigoUsuario.toLongLong());
    cdsAtividades->SetValue(QStringLiteral("CHAMB"), horas(edtCHAmb));
    cdsAtividades->SetValue(QStringLiteral("CHHOSP"), horas(edtCHHosp));
    cdsAtividades->SetValue(QStringLiteral("CHO"), horas(edtCHO));
    cdsAtividades->SetValue(QStringLiteral("ATSUS"), chkAtSUS->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    cdsAtividades->SetValue(QStringLiteral("ATIVO"), chkEspAtiva->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    cdsAtividades->Post();
    // The choice on the procedures page is filled from these rows, so it has to be rebuilt after
    // each change.
    MontaListaAtividades();
    // Passes the new hours and active mark on to the schedules of the same unit and activity. It
    // has to come before limpaAtividade, which empties the hours field read here.
    atualizaGradeDeAtividade(unid, esp, horas(edtCHAmb), chkEspAtiva->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    limpaAtividade();
    chkAutomatico->setChecked(false);
    editaProfissional();
    edtCodUnid->setFocus(Qt::OtherFocusReason);
}

// Loads the selected activity into the edit fields and opens it for change. The dataset is first
// placed on the grid's row, since every value is read from the current record. The change ends in
// btnMaisAtivClick or is dropped by limpaAtividade.
void TfrmServidor::grdAtividadesDblClick()
{
    if (!Ativo() || SomenteLeitura || cdsAtividades->IsEmpty()) return;
    const QModelIndex i = grdAtividades->currentIndex();
    if (i.isValid()) cdsAtividades->SetRecNo(i.row() + 1);
    const auto v = [this](const char* campo) { return cdsAtividades->FieldByName(QLatin1String(campo)); };
    edtCodUnid->setText(v("UNID")->AsString());
    edtCodEsp->setText(v("CODESP")->AsString());
    edtCBO->setText(v("CBO")->AsString());
    edtCodUnidExit();
    edtCodEspExit();
    edtCBOExit();
    const bool empregado = v("VINC")->AsString() == QLatin1String("V");
    cbVinculo->setCurrentIndex(empregado ? 0 : 1);
    // The value is shown as it would be typed, with a comma and two places: 80.5 appears as 80,50.
    if (!empregado) edtValor->setText(QString::number(v("VALOR")->AsFloat(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    chkAtSUS->setChecked(v("ATSUS")->AsString() == QLatin1String("S"));
    chkEspAtiva->setChecked(v("ATIVO")->AsString() == QLatin1String("S"));
    edtReg->setText(v("REG")->AsString());
    edtOrgao->setText(v("ORGAO")->AsString());
    edtCHAmb->setText(v("CHAMB")->AsString());
    edtCHHosp->setText(v("CHHOSP")->AsString());
    edtCHO->setText(v("CHO")->AsString());
    m_ativEmEdicao = true;
    // The pair is noted before anything can move the cursor; btnMaisAtivClick needs it to find the
    // row again and to exempt it from the duplicate check.
    m_ativUnid = v("UNID")->AsLargeInt();
    m_ativEsp = v("CODESP")->AsLargeInt();
    m_ativFunc = codigoProfissional();
    cdsAtividades->Edit();
    cdsAtividades->SetValue(QStringLiteral("STATUS"), QStringLiteral("Ret"));
    cdsAtividades->Post();
    // Unit and activity identify the row and stay fixed while it is edited. Grid and delete button
    // are switched off so that the row cannot be exchanged or removed in the meantime;
    // limpaAtividade releases all four.
    edtCodUnid->setEnabled(false);
    edtCodEsp->setEnabled(false);
    grdAtividades->setEnabled(false);
    btnMenosAtiv->setEnabled(false);
}

void TfrmServidor::btnMenosAtivClick()
{
    if (!Ativo() || SomenteLeitura || cdsAtividades->IsEmpty() || m_ativEmEdicao) return;
    const QModelIndex i = grdAtividades->currentIndex();
    // Without a selected grid row the dataset's current record is taken. Both ways give a row
    // counting from 0, as excluiLinha expects.
    const int linha = i.isValid() ? i.row() : cdsAtividades->RecNo() - 1;
    cdsAtividades->SetRecNo(linha + 1);
    const qint64 unid = cdsAtividades->FieldByName(QStringLiteral("UNID"))->AsLargeInt();
    const qint64 esp = cdsAtividades->FieldByName(QStringLiteral("CODESP"))->AsLargeInt();
    const QString cbo = cdsAtividades->FieldByName(QStringLiteral("CBO"))->AsString();
    // The schedule check asks the stored tables, while the procedure check below goes through the
    // list in memory and so also sees procedures not yet saved.
    if (dmConexao->SQLConexao
            .selectValue(QStringLiteral("select first 1 1 from GRADE_HORARIO G inner join FUNCHORA H on H.COMP = G.COD "
                                        "where G.MED = ? and G.ESP = ? and G.UNID = ?"),
                         {codigoProfissional(), esp, unid})
            .isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Especialidade não pode ser excluída, pois possui escala vinculada!"));
        return;
    }
    const int pe = cdsProcedimentos->FieldByName(QStringLiteral("ESPEC"))->Index();
    const int pu = cdsProcedimentos->FieldByName(QStringLiteral("UNID"))->Index();
    const int pc = cdsProcedimentos->FieldByName(QStringLiteral("CBO"))->Index();
    // A procedure belongs to the activity only if activity, unit and CBO all agree; the same
    // activity in another unit does not prevent the deletion.
    for (int r = 0; r < cdsProcedimentos->RecordCount(); ++r) {
        if (cdsProcedimentos->RowValue(r, pe).toLongLong() == esp && cdsProcedimentos->RowValue(r, pu).toLongLong() == unid
            && cdsProcedimentos->RowValue(r, pc).toString() == cbo) {
            TFuncaoGeral::Mensagem(QStringLiteral("Não é possível excluir a Atividade Profissional.\r\nExistem Procedimentos "
                                                  "vinculados a esta Atividade."));
            return;
        }
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // The row leaves only the list in memory; the stored row goes when the professional is saved,
    // and cancelling brings it back. Opening the professional for editing afterwards marks the
    // form as changed.
    excluiLinha(cdsAtividades, linha);
    MontaListaAtividades();
    editaProfissional();
}
