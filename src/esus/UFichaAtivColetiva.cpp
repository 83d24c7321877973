/*
 * Edits a collective activity sheet: one header record, its professionals, its participants and
 * four lists of catalogue ticks. The header and the two child lists live in client datasets, while
 * the ticks live in the list widgets until Aplica writes them as relation rows, in one transaction
 * with the datasets. Moving to a sheet runs AoMover, which reopens the child lists when needed,
 * reads the ticks back and then applies the rules of the activity type and the place. Changes made
 * by code to the ticks run under m_ajustando, so that itemAlterado does not take them for the
 * user's. A change to a child list or a tick calls EditaSeNecessario for the header, so that the
 * whole sheet is saved or cancelled together.
 */
#include "UFichaAtivColetiva.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmFichaAtivColetiva);

namespace {

// Turns a UTF-8 literal into a QString; used for texts with accents.
QString S(const char* t) { return QString::fromUtf8(t); }

// The two values of the yes/no columns. Tests compare with kSim, so a null or blank flag counts as
// no.
const QString kSim = QStringLiteral("S");
const QString kNao = QStringLiteral("N");
// A member's weight or height refused in the members panel.
const QString kPesoMembro = QStringLiteral("O peso deve estar entre 0.5 e 500 Kg");
const QString kAlturaMembro = QStringLiteral("A altura deve estar entre 20 e 250 cm");

// Tells the base class which columns hold the professional, the CBO and the date. The first two
// are computed by the header's select from the row marked as responsible, and atualizaResponsavel
// keeps them in step while the list is edited.
TfrmFichaEsus::TCampos campos()
{
    TfrmFichaEsus::TCampos c;
    // The header's professional is the responsible one of the list.
    c.profissional = QStringLiteral("VIEW_COD_PROF_RESP");
    c.cbo = QStringLiteral("VIEW_CBO_RESP");
    c.data = QStringLiteral("DT_ATIVIDADE");
    return c;
}

// Shown in two places: by itemAlterado when the tick is refused at once, and by ValidaFicha when
// the ticks were already there before the type became 5.
const QString kGrupoAtendimento =
    S("Em atividades de \"Atendimento em Grupo\" não é possível selecionar as práticas: \r\n\r\n    02 - Aplicação tópica de flúor"
      "\r\n    09 - Escovação dental supervisionada");

// The relation table and its catalogue column of each list.
struct TRelacao {
    const char* tabela;
    const char* coluna;
};
// Indexed by TLista, in the same order as grdListas, the titles in montaTela and the selects in
// abreListas; a change of order has to be made in all of them. Health themes and health practices
// share one table, so that table is read once in marcaCatalogos and cleared once in Aplica, but it
// receives the ticks of both lists.
const TRelacao kRelacoes[4] = {{"ATIV_COLETIVA_TEMA_REUNIAO", "COD_TEMA_REUNIAO"},
                               {"ATIV_COLETIVA_PUBLICO_ALVO", "COD_PUBLICO_ALVO"},
                               {"ATIV_COLETIVA_PRATICAS", "COD_PRATICAS"},
                               {"ATIV_COLETIVA_PRATICAS", "COD_PRATICAS"}};

bool Tabagismo(qint64 codigo) { return codigo >= 25 && codigo <= 28; }

// The VIEW_ columns come from joins and expressions and do not exist in the table being updated,
// so they are taken out of the update. It is set as AfterOpen of the header and of both child
// datasets, which covers the reopening done for another sheet.
void SemVisao(TClientDataSet& ds)
{
    for (const auto& f : ds.Fields())
        if (f->FieldName.startsWith(QLatin1String("VIEW_"), Qt::CaseInsensitive)) f->InUpdate = false;
}

} // namespace

// The datasets get their selects, keys and AfterOpen before montaTela runs, because the bound
// fields and the grid models built there take the dataset pointers. The members dataset is the
// exception: it is created inside montaTela, next to its grid. Nothing is opened here; the
// parameters and connections come with FormShow.
TfrmFichaAtivColetiva::TfrmFichaAtivColetiva(QWidget* parent)
    : TfrmFichaEsus(parent, QStringLiteral("ATIV_COLETIVA"), QStringLiteral("FICHA_ATIVIDADE_COLETIVA"), campos())
{
    setObjectName(QStringLiteral("frmFichaAtivColetiva"));
    setWindowTitle(QStringLiteral("Atividade Coletiva"));
    // VIEW_TIPO_LOCAL is derived from whichever place column is filled, tested in the order unit,
    // INEP, other place. A row with a null unit and a filled INEP gives LOCAL_INEP; a row with the
    // three empty gives null. Since the unit wins over the others, a leftover unit code would
    // change the kind on the next reading, which is why AntesDePostar empties the columns not
    // chosen. The parameter is the unit of the session.
    cdsFicha->CommandText = QStringLiteral(
        "select a.*, substring(u.RAZAO from 1 for 40) as VIEW_NOME_UNIDADE, substring(ul.RAZAO from 1 for 40) as "
        "VIEW_NOME_UNIDADE_LOCAL, cast(trim(case when a.LOCAL_COD_UNIDADE is not null then 'LOCAL_UNIDADE' when a.LOCAL_INEP is not null "
        "then 'LOCAL_INEP' when coalesce(a.LOCAL_OUTRA_LOCALIDADE, '') <> '' then 'LOCAL_OUTRA_LOCALIDADE' end) as varchar(25)) as "
        "VIEW_TIPO_LOCAL, (select first 1 p.COD_PROFISSIONAL from ATIV_COLETIVA_PROFISSIONAL p where p.COD_ATIV_COLETIVA = a.COD and "
        "upper(p.RESP_ATIV_COLETIVA) = 'S') as VIEW_COD_PROF_RESP, (select first 1 p.CBO from ATIV_COLETIVA_PROFISSIONAL p where "
        "p.COD_ATIV_COLETIVA = a.COD and upper(p.RESP_ATIV_COLETIVA) = 'S') as VIEW_CBO_RESP from ATIV_COLETIVA a join UPS u on u.COD = "
        "a.COD_UNIDADE left join UPS ul on ul.COD = a.LOCAL_COD_UNIDADE where a.COD_UNIDADE = ? order by a.DT_ATIVIDADE, a.COD");
    cdsFicha->UpdateTableName = QStringLiteral("ATIV_COLETIVA");
    cdsFicha->AfterOpen = SemVisao;
    cdsProfissionais = new TClientDataSet(this, QStringLiteral("cdsProfissionais"));
    // The left join keeps a professional's row in the list even when no employee matches its code;
    // the name is then null.
    cdsProfissionais->CommandText = QStringLiteral(
        "select p.COD, p.COD_ATIV_COLETIVA, p.COD_PROFISSIONAL, f.NOME as VIEW_NOME, p.CBO, p.RESP_ATIV_COLETIVA, p.SYS_USR_INS, "
        "p.SYS_USR_ALT from ATIV_COLETIVA_PROFISSIONAL p left join FUNCIONARIOS f on f.COD = p.COD_PROFISSIONAL where "
        "p.COD_ATIV_COLETIVA = ? order by p.COD");
    cdsProfissionais->UpdateTableName = QStringLiteral("ATIV_COLETIVA_PROFISSIONAL");
    cdsProfissionais->SetKeyFields({QStringLiteral("COD")});
    cdsProfissionais->AfterOpen = SemVisao;
    CapturaErros(cdsProfissionais);
    cdsParticipantes = new TClientDataSet(this, QStringLiteral("cdsParticipantes"));
    // The patient's name, birth date and card number are read through the join and are not stored
    // with the participant. Their lengths, 70 and 16, are repeated by incluiParticipante when it
    // fills these columns by hand for a new row.
    cdsParticipantes->CommandText = QStringLiteral(
        "select a.*, substring(p.NOME_PACIENTES from 1 for 70) as VIEW_NOME_PACIENTE, p.NASC_PACIENTES as VIEW_DT_NASC_PACIENTE, "
        "substring(p.NSUS from 1 for 16) as VIEW_CARTAO_SUS_PACIENTE from ATIV_COLETIVA_PARTICIPANTE a left join PACIENTES p on "
        "p.CODI_PACIENTES = a.COD_PACIENTE where a.COD_ATIV_COLETIVA = ? order by a.COD_ATIV_COLETIVA_PARTICIPANTE");
    cdsParticipantes->UpdateTableName = QStringLiteral("ATIV_COLETIVA_PARTICIPANTE");
    cdsParticipantes->SetKeyFields({QStringLiteral("COD_ATIV_COLETIVA_PARTICIPANTE")});
    cdsParticipantes->AfterOpen = SemVisao;
    CapturaErros(cdsParticipantes);
    m_textos.codigoGerado = QStringLiteral("A Atividade Coletiva foi gerada com o código ");
    m_textos.erroGravar = QStringLiteral("Erro ao gravar atividade coletiva!");
    m_textos.naoLocalizado = S("Atividade não localizada!");
    m_textos.exclusaoEmEdicao = S("Não é possível excluir, pois a atividade coletiva está em edição");
    m_textos.confirmaExclusao = S("Confirma a exclusão da atividade coletiva? ");
    m_textos.nomePesquisa = QStringLiteral("Atividade Coletiva");
    montaTela();
    resize(830, 680);
}

// Builds the identification tab, the participants tab and the hidden panel of group members, then
// connects the signals. The connections stand at the end because several of them use the selection
// models, which exist once the grids have their models.
void TfrmFichaAtivColetiva::montaTela()
{
    // The professionals are the list's: the header shows none.
    dblkcbbProfissional->hide();
    dbedtCBO->hide();
    for (const char* n : {"lblProfissional", "lblCBO"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(n))) w->hide();
    // The labels are found by object name, and a name that is not found is skipped. The static
    // cast relies on these two names belonging to QLabel objects.
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("lblData"))) static_cast<QLabel*>(w)->setText(QStringLiteral("Data Atividade:"));
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("lblCodigo"))) static_cast<QLabel*>(w)->setText(S("Número:"));

    pgcFicha = new QTabWidget(this);
    pgcFicha->setObjectName(QStringLiteral("pgcFicha"));
    tabIdentificacao = new QWidget;
    tabParticipantes = new QWidget;
    pgcFicha->addTab(tabIdentificacao, S("Identificação"));
    pgcFicha->addTab(tabParticipantes, QStringLiteral("Participantes / Profissionais"));
    corpo->addWidget(pgcFicha, 1);

    auto* g = new QGridLayout(tabIdentificacao);
    dbrgTurno = new TDBGrupoOpcoes(QStringLiteral("Turno"), cdsFicha, QStringLiteral("TURNO"),
                                   {{S("Manhã"), QStringLiteral("M")}, {QStringLiteral("Tarde"), QStringLiteral("T")},
                                    {QStringLiteral("Noite"), QStringLiteral("N")}},
                                   tabIdentificacao, 3);
    g->addWidget(dbrgTurno, 0, 0);
    // Bound to a computed column, so the choice itself is not stored. It decides which of the
    // three place fields is visible (aplicaTipoLocal) and which place columns survive the post
    // (AntesDePostar).
    dbrgTipoLocal = new TDBGrupoOpcoes(QStringLiteral("Local"), cdsFicha, QStringLiteral("VIEW_TIPO_LOCAL"),
                                       {{QStringLiteral("Unidade"), QStringLiteral("LOCAL_UNIDADE")},
                                        {S("Nº INEP"), QStringLiteral("LOCAL_INEP")},
                                        {QStringLiteral("Outra localidade"), QStringLiteral("LOCAL_OUTRA_LOCALIDADE")}},
                                       tabIdentificacao, 3);
    g->addWidget(dbrgTipoLocal, 0, 1);
    dblkcbbLocalUnidade = componente<QComboBox>(tabIdentificacao, "dblkcbbLocalUnidade");
    DataBinding::bindComboBox(dblkcbbLocalUnidade, cdsFicha, QStringLiteral("LOCAL_COD_UNIDADE"));
    dblkcbbLocalUnidade->installEventFilter(this);
    dblkcbbLocalUnidade->setAccessibleName(QStringLiteral("Unidade do local"));
    dbedtInep = componente<QLineEdit>(tabIdentificacao, "dbedtInep");
    // Accepts up to eight digits and nothing else. A shorter number passes as well, and
    // ValidaFicha tests just whether the column is empty.
    dbedtInep->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), dbedtInep));
    DataBinding::bindEdit(dbedtInep, cdsFicha, QStringLiteral("LOCAL_INEP"));
    dbedtOutraLocalidade = componente<QLineEdit>(tabIdentificacao, "dbedtOutraLocalidade");
    dbedtOutraLocalidade->setMaxLength(250);
    DataBinding::bindEdit(dbedtOutraLocalidade, cdsFicha, QStringLiteral("LOCAL_OUTRA_LOCALIDADE"));
    auto* lugar = new QHBoxLayout;
    lugar->addWidget(dblkcbbLocalUnidade, 1);
    lugar->addWidget(dbedtInep, 1);
    lugar->addWidget(dbedtOutraLocalidade, 1);
    g->addLayout(lugar, 1, 0, 1, 2);
    // The numbers 1 to 7 are the stored values, and aplicaTipo and ValidaFicha compare with them
    // directly; the order of the options on the screen does not matter to those rules.
    dbrgAtividade = new TDBGrupoOpcoes(QStringLiteral(" Atividade "), cdsFicha, QStringLiteral("COD_TIPO_ATIV_COLETIVA"),
                                       {{S("01 - Reunião de Equipe"), 1},
                                        {S("02 - Reunião com outras Equipes de Saúde"), 2},
                                        {S("03 - Reunião Intersetorial/Conselho Local de Saúde/Controle. Social"), 3},
                                        {S("04 - Educação em saúde"), 4},
                                        {QStringLiteral("05 - Atendimento em Grupo"), 5},
                                        {S("06 - Avaliação / Procedimento Coletivo"), 6},
                                        {S("07 - Mobilização Social"), 7}},
                                       tabIdentificacao, 2);
    g->addWidget(dbrgAtividade, 2, 0, 1, 2);
    const char* titulos[4] = {" Temas para Reunião ", " Público Alvo ", " Temas para saúde", " Práticas em saúde"};
    auto* listas = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* caixa = new QGroupBox(S(titulos[i]), tabIdentificacao);
        auto* l = new QVBoxLayout(caixa);
        grdListas[i] = new QTableWidget(0, 2, caixa);
        grdListas[i]->setObjectName(QStringLiteral("grdLista%1").arg(i));
        grdListas[i]->setHorizontalHeaderLabels({QStringLiteral("Cod."), S("Descrição")});
        grdListas[i]->verticalHeader()->hide();
        grdListas[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdListas[i]->setColumnWidth(0, 55);
        grdListas[i]->horizontalHeader()->setStretchLastSection(true);
        l->addWidget(grdListas[i]);
        listas->addWidget(caixa, i / 2, i % 2);
        // itemChanged is raised by setCheckState and by the filling of the rows as well as by a
        // click, so code that touches the lists holds m_ajustando and itemAlterado returns at
        // once.
        connect(grdListas[i], &QTableWidget::itemChanged, this, [this, i](QTableWidgetItem* item) { itemAlterado(i, item); });
    }
    g->addLayout(listas, 3, 0, 1, 2);
    dbedtTemaOutros = componente<QLineEdit>(tabIdentificacao, "dbedtTemaOutros");
    dbedtTemaOutros->setMaxLength(100);
    DataBinding::bindEdit(dbedtTemaOutros, cdsFicha, QStringLiteral("TEMA_OUTROS"));
    g->addWidget(rotulo(QStringLiteral("Informe o tema (Outros):"), dbedtTemaOutros, tabIdentificacao, QStringLiteral("lblTemaOutros")), 4, 0);
    g->addWidget(dbedtTemaOutros, 4, 1);
    dbedtOutroProced = componente<QLineEdit>(tabIdentificacao, "dbedtOutroProced");
    // Read only: the code comes from the search button, which limits the choice to the codes of
    // ProcedimentosColetivos.
    dbedtOutroProced->setReadOnly(true);
    DataBinding::bindEdit(dbedtOutroProced, cdsFicha, QStringLiteral("COD_OUTRO_PROCED_COLETIVO"));
    g->addWidget(rotulo(QStringLiteral("Outro procedimento coletivo:"), dbedtOutroProced, tabIdentificacao, QStringLiteral("lblOutroProced")), 5, 0);
    btnPesqProced = botao<QToolButton>(tabIdentificacao, "btnPesqProced", QStringLiteral("..."));
    btnPesqProced->setFocusPolicy(Qt::NoFocus);
    auto* lproc = new QHBoxLayout;
    lproc->addWidget(dbedtOutroProced, 1);
    lproc->addWidget(btnPesqProced);
    g->addLayout(lproc, 5, 1);
    connect(btnPesqProced, &QToolButton::clicked, this, &TfrmFichaAtivColetiva::btnPesqProcedClick);
    dbchkSaude = botao<QCheckBox>(tabIdentificacao, "dbchkSaude", S("Saúde"));
    DataBinding::bindCheckBox(dbchkSaude, cdsFicha, QStringLiteral("PROGRAMA_SAUDE"));
    dbchkEducacao = botao<QCheckBox>(tabIdentificacao, "dbchkEducacao", S("Educação"));
    DataBinding::bindCheckBox(dbchkEducacao, cdsFicha, QStringLiteral("PROGRAMA_EDUCACAO"));
    auto* pse = new QHBoxLayout;
    pse->addWidget(dbchkSaude);
    pse->addWidget(dbchkEducacao);
    pse->addStretch();
    g->addLayout(pse, 6, 0, 1, 2);

    auto* gp = new QGridLayout(tabParticipantes);
    auto* part = new QGroupBox(QStringLiteral(" Participantes "), tabParticipantes);
    auto* gpa = new QGridLayout(part);
    edtCodPaciente = componente<QLineEdit>(part, "edtCodPaciente");
    // Eighteen digits fit a signed 64-bit integer, whose largest value has nineteen, so the later
    // toLongLong cannot overflow.
    edtCodPaciente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), edtCodPaciente));
    edtCodPaciente->setMaximumWidth(90);
    // Its caption reads as the patient mode's radio does.
    edtCodPaciente->setAccessibleName(S("Paciente (código)"));
    edtCodPaciente->installEventFilter(this);
    spbtnPaciente = botao<QToolButton>(part, "spbtnPaciente", QStringLiteral("..."));
    // A button without focus leaves the cursor in the code field when it is clicked. Otherwise the
    // field would raise editingFinished first and look up a half-typed code before the search
    // opened. The same holds for spbtnGrupo beside the group's code.
    spbtnPaciente->setFocusPolicy(Qt::NoFocus);
    edtNomePaciente = componente<QLineEdit>(part, "edtNomePaciente");
    edtNomePaciente->setReadOnly(true);
    edtPeso = componente<QLineEdit>(part, "edtPeso");
    edtPeso->setMaxLength(7);
    // Up to three digits, a comma or a point, and up to three decimals: the longest text, such as
    // 123,456, has the seven characters of the maximum length. The pattern does not know the
    // range, so 999 can be typed here and is refused by ValidaParticipante.
    edtPeso->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}([.,]\\d{0,3})?")), edtPeso));
    edtAltura = componente<QLineEdit>(part, "edtAltura");
    edtAltura->setMaxLength(5);
    // Up to three digits and one decimal, as in 172,5, which fills the five characters allowed.
    edtAltura->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}([.,]\\d?)?")), edtAltura));
    chkAvaliacaoAlterada = botao<QCheckBox>(part, "chkAvaliacaoAlterada", S("Avaliação Alterada"));
    chkCessouFumar = botao<QCheckBox>(part, "chkCessouFumar", S("Cessou Hábito de Fumar"));
    chkAbandonouGrupo = botao<QCheckBox>(part, "chkAbandonouGrupo", QStringLiteral("Abandonou Grupo Tabagismo"));
    btnAdicionaParticipante = botao<QPushButton>(part, "btnAdicionaParticipante", QStringLiteral("+"));
    btnExcluiParticipante = botao<QPushButton>(part, "btnExcluiParticipante", QStringLiteral("-"));
    btnAdicionaParticipante->setAccessibleName(QStringLiteral("Incluir participante"));
    btnExcluiParticipante->setAccessibleName(QStringLiteral("Retirar participante"));
    auto* lp = new QHBoxLayout;
    lp->addWidget(edtCodPaciente);
    lp->addWidget(spbtnPaciente);
    lp->addWidget(edtNomePaciente, 1);
    gpa->addWidget(rotulo(QStringLiteral("Paciente:"), edtCodPaciente, part), 0, 0);
    gpa->addLayout(lp, 0, 1, 1, 3);
    gpa->addWidget(rotulo(QStringLiteral("Peso (kg):"), edtPeso, part), 1, 0);
    gpa->addWidget(edtPeso, 1, 1);
    gpa->addWidget(rotulo(QStringLiteral("Altura (cm):"), edtAltura, part), 1, 2);
    gpa->addWidget(edtAltura, 1, 3);
    auto* marcas = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(chkAvaliacaoAlterada), static_cast<QWidget*>(chkCessouFumar),
                       static_cast<QWidget*>(chkAbandonouGrupo), static_cast<QWidget*>(btnAdicionaParticipante),
                       static_cast<QWidget*>(btnExcluiParticipante)})
        marcas->addWidget(w);
    gpa->addLayout(marcas, 2, 0, 1, 4);
    grdParticipantes = componente<QTableView>(part, "grdParticipantes");
    m_modeloPart = new TDataSetModel(cdsParticipantes, this);
    m_modeloPart->SetColumns({QStringLiteral("COD_PACIENTE"), QStringLiteral("VIEW_NOME_PACIENTE"), QStringLiteral("VIEW_CARTAO_SUS_PACIENTE"),
                              QStringLiteral("VIEW_DT_NASC_PACIENTE"), QStringLiteral("AVALIACAO_ALTERADA"), QStringLiteral("PESO"),
                              QStringLiteral("ALTURA"), QStringLiteral("CESSOU_HABITO_FUMAR"), QStringLiteral("ABANDONOU_GRUPO_TABAGISMO")},
                             {QStringLiteral("Cod.Paciente"), QStringLiteral("Nome Paciente"), S("Cartão SUS"), QStringLiteral("Dt. Nasc."),
                              QStringLiteral("Aval. Alterada"), QStringLiteral("Peso"), QStringLiteral("Altura"),
                              S("Cessou Hab. Fumar"), QStringLiteral("Aband. Grupo Tab.")});
    grdParticipantes->setModel(m_modeloPart);
    grdParticipantes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdParticipantes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gpa->addWidget(grdParticipantes, 3, 0, 1, 4);
    rbGrupo = botao<QRadioButton>(part, "rbGrupo", QStringLiteral("Grupo:"));
    rbPaciente = botao<QRadioButton>(part, "rbPaciente", QStringLiteral("Paciente:"));
    // The starting mode. setChecked does not raise clicked, the signal AjustaModoParticipante is
    // connected to, so nothing is cleared or focused while the window is being built.
    rbPaciente->setChecked(true);
    edtCodGrupo = componente<QLineEdit>(part, "edtCodGrupo");
    edtCodGrupo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtCodGrupo));
    edtCodGrupo->setMaximumWidth(90);
    edtCodGrupo->setAccessibleName(QStringLiteral("Código do grupo ou do paciente"));
    edtCodGrupo->installEventFilter(this);
    spbtnGrupo = botao<QToolButton>(part, "spbtnGrupo", QStringLiteral("..."));
    spbtnGrupo->setFocusPolicy(Qt::NoFocus);
    edtNomeGrupo = componente<QLineEdit>(part, "edtNomeGrupo");
    edtNomeGrupo->setReadOnly(true);
    edtNomeGrupo->setAccessibleName(QStringLiteral("Nome do grupo ou do paciente"));
    auto* lg = new QHBoxLayout;
    lg->addWidget(rbGrupo);
    lg->addWidget(rbPaciente);
    lg->addWidget(edtCodGrupo);
    lg->addWidget(spbtnGrupo);
    lg->addWidget(edtNomeGrupo, 1);
    gpa->addLayout(lg, 4, 0, 1, 4);
    gp->addWidget(part, 0, 0);

    // Placed beside the tabs and not inside one: AdicionaParticipante disables pgcFicha while the
    // members are chosen, and a panel within it would be disabled too.
    pnlMembros = new QGroupBox(QStringLiteral("Selecione os membros do grupo que participaram da atividade:"), this);
    pnlMembros->setObjectName(QStringLiteral("pnlMembros"));
    auto* gme = new QVBoxLayout(pnlMembros);
    chkMarcaTodos = botao<QCheckBox>(pnlMembros, "chkMarcaTodos", QStringLiteral("Marca/Desmarca todos"));
    gme->addWidget(chkMarcaTodos);
    cdsMembros = new TClientDataSet(this, QStringLiteral("cdsMembros"));
    // A working list that exists just for the choice: the tick, the weight, the height and the
    // flags are constants of the select, there to be typed over, and the chosen rows are copied
    // into cdsParticipantes. The use of exists instead of a join lists a patient once even if the
    // group holds the patient twice. The parameter is the group's code.
    cdsMembros->CommandText = QStringLiteral(
        "select cast('N' as char(1)) as SELECIONADO, p.CODI_PACIENTES as COD_PACIENTE, substring(p.NOME_PACIENTES from 1 for 70) as "
        "NOME_PACIENTE, p.NASC_PACIENTES as DT_NASC, substring(p.NSUS from 1 for 16) as CARTAO_SUS, cast(null as char(1)) as "
        "AVALIACAO_ALTERADA, cast(null as double precision) as PESO, cast(null as double precision) as ALTURA, cast(null as char(1)) as "
        "CESSOU_HABITO_FUMAR, cast(null as char(1)) as ABANDONOU_GRUPO_TABAGISMO from PACIENTES p where exists (select 1 from "
        "PACIENTE_GRUPO g where g.COD_PACIENTE = p.CODI_PACIENTES and g.COD_GRUPO = ?) order by p.NOME_PACIENTES, p.CODI_PACIENTES");
    grdMembros = componente<QTableView>(pnlMembros, "grdMembros");
    m_modeloMembros = new TDataSetModel(cdsMembros, this);
    // The positions matter: AlternaMembro, EditaCelula, SaiCelula, ConfirmaMembros and the key
    // handling use them as numbers, with 0 the tick, 5 the altered evaluation, 6 the weight, 7 the
    // height, 8 and 9 the smoking flags. A column inserted or moved here has to be followed there.
    m_modeloMembros->SetColumns({QStringLiteral("SELECIONADO"), QStringLiteral("COD_PACIENTE"), QStringLiteral("NOME_PACIENTE"),
                                 QStringLiteral("DT_NASC"), QStringLiteral("CARTAO_SUS"), QStringLiteral("AVALIACAO_ALTERADA"),
                                 QStringLiteral("PESO"), QStringLiteral("ALTURA"), QStringLiteral("CESSOU_HABITO_FUMAR"),
                                 QStringLiteral("ABANDONOU_GRUPO_TABAGISMO")},
                                {QString(), QStringLiteral("Cod."), QStringLiteral("Nome Paciente"), QStringLiteral("Dt. Nasc."), S("Cartão SUS"),
                                 QStringLiteral("Aval. Alter."), QStringLiteral("Peso"), QStringLiteral("Altura"), S("Cessou Hab. Fumar"),
                                 QStringLiteral("Abandonou Grupo Tab.")});
    grdMembros->setModel(m_modeloMembros);
    grdMembros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMembros->installEventFilter(this);
    gme->addWidget(grdMembros, 1);
    // A child of the viewport because visualRect, used to place it in EditaCelula, gives viewport
    // coordinates. One editor serves the weight and the height cells, as the grid's own editing is
    // off.
    edtCelula = componente<QLineEdit>(grdMembros->viewport(), "edtCelula");
    edtCelula->hide();
    edtCelula->installEventFilter(this);
    btnOkMembros = botao<QPushButton>(pnlMembros, "btnOkMembros", QStringLiteral("&Ok"));
    btnCancelaMembros = botao<QPushButton>(pnlMembros, "btnCancelaMembros", QStringLiteral("&Cancelar"));
    auto* bm = new QHBoxLayout;
    bm->addStretch();
    bm->addWidget(btnOkMembros);
    bm->addWidget(btnCancelaMembros);
    gme->addLayout(bm);
    pnlMembros->hide();
    corpo->addWidget(pnlMembros, 1);

    auto* prof = new QGroupBox(QStringLiteral("Profissionais"), tabParticipantes);
    auto* gpr = new QGridLayout(prof);
    grdProfissionais = componente<QTableView>(prof, "grdProfissionais");
    m_modeloProf = new TDataSetModel(cdsProfissionais, this);
    // Column 3, the responsible mark, is the one that the double click and the Space key act on
    // through MarcaResponsavel.
    m_modeloProf->SetColumns({QStringLiteral("COD_PROFISSIONAL"), QStringLiteral("VIEW_NOME"), QStringLiteral("CBO"),
                              QStringLiteral("RESP_ATIV_COLETIVA")},
                             {QStringLiteral("Cod."), QStringLiteral("Nome"), QStringLiteral("CBO"), QStringLiteral("Resp. Ativ. Col.")});
    grdProfissionais->setModel(m_modeloProf);
    grdProfissionais->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProfissionais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProfissionais->installEventFilter(this);
    btnAdicionaProfissional = botao<QPushButton>(prof, "btnAdicionaProfissional", QStringLiteral("+"));
    btnExcluiProfissional = botao<QPushButton>(prof, "btnExcluiProfissional", QStringLiteral("-"));
    btnAdicionaProfissional->setAccessibleName(QStringLiteral("Incluir profissional"));
    btnExcluiProfissional->setAccessibleName(QStringLiteral("Retirar profissional"));
    gpr->addWidget(grdProfissionais, 0, 0, 3, 1);
    gpr->addWidget(btnAdicionaProfissional, 0, 1);
    gpr->addWidget(btnExcluiProfissional, 1, 1);
    gp->addWidget(prof, 1, 0);
    // The team belongs with the professionals.
    for (const char* n : {"lblEquipe"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(n))) {
            w->setParent(prof);
            gpr->addWidget(w, 3, 0);
        }
    dblkcbbEquipe->setParent(prof);
    gpr->addWidget(dblkcbbEquipe, 4, 0);

    // Another type of activity may forbid lists that were ticked, so the lists are adjusted first;
    // the half-typed participant is then dropped, which also adjusts the smoking boxes again.
    connect(dbrgAtividade, &TDBGrupoOpcoes::alterado, this, [this] {
        aplicaTipo();
        limpaParticipante();
    });
    connect(dbrgTipoLocal, &TDBGrupoOpcoes::alterado, this, &TfrmFichaAtivColetiva::aplicaTipoLocal);
    connect(btnAdicionaProfissional, &QPushButton::clicked, this, &TfrmFichaAtivColetiva::AdicionaProfissional);
    connect(btnExcluiProfissional, &QPushButton::clicked, this, &TfrmFichaAtivColetiva::ExcluiProfissional);
    connect(grdProfissionais, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.column() == 3) MarcaResponsavel(i.row());
    });
    // Keeps the dataset on the row selected in the grid, since Delete acts on the current record.
    // Model rows start at 0 and record numbers at 1, so row 0 is record 1. While a record is being
    // edited the position is left alone.
    connect(grdProfissionais->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && cdsProfissionais->Active() && cdsProfissionais->State() == TDataSetState::dsBrowse)
            cdsProfissionais->SetRecNo(i.row() + 1);
    });
    connect(grdParticipantes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && cdsParticipantes->Active() && cdsParticipantes->State() == TDataSetState::dsBrowse)
            cdsParticipantes->SetRecNo(i.row() + 1);
    });
    connect(spbtnPaciente, &QToolButton::clicked, this, [this] { PesquisaPaciente(0); });
    // A code above zero is looked up. An empty field, or a zero, clears the code and the name when
    // a name is shown, so that the name of the previous patient does not stay beside an empty
    // code.
    connect(edtCodPaciente, &QLineEdit::editingFinished, this, [this] {
        const qint64 c = edtCodPaciente->text().trimmed().toLongLong();
        if (c > 0) PesquisaPaciente(c);
        else if (!edtNomePaciente->text().isEmpty()) {
            edtCodPaciente->clear();
            edtNomePaciente->clear();
        }
    });
    connect(rbGrupo, &QRadioButton::clicked, this, &TfrmFichaAtivColetiva::AjustaModoParticipante);
    connect(rbPaciente, &QRadioButton::clicked, this, &TfrmFichaAtivColetiva::AjustaModoParticipante);
    connect(spbtnGrupo, &QToolButton::clicked, this, [this] { PesquisaGrupo(0); });
    connect(edtCodGrupo, &QLineEdit::editingFinished, this, [this] {
        const qint64 c = edtCodGrupo->text().trimmed().toLongLong();
        if (c > 0) PesquisaGrupo(c);
        else if (!edtNomeGrupo->text().isEmpty()) {
            edtCodGrupo->clear();
            edtNomeGrupo->clear();
        }
    });
    // Connected to clicked, which the setChecked(false) of AdicionaParticipante does not raise;
    // opening the panel therefore leaves the members as they were read. The loop moves through the
    // records by number, from 1, and goes back to the one that was current.
    connect(chkMarcaTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!cdsMembros->Active() || cdsMembros->IsEmpty()) return;
        const int atual = cdsMembros->RecNo();
        for (int i = 1; i <= cdsMembros->RecordCount(); ++i) {
            cdsMembros->SetRecNo(i);
            cdsMembros->Edit();
            cdsMembros->SetValue(QStringLiteral("SELECIONADO"), marcado ? kSim : kNao);
            cdsMembros->Post();
        }
        cdsMembros->SetRecNo(atual);
    });
    connect(grdMembros, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) AlternaMembro(i.row(), i.column());
    });
    // The open cell is left first, because SaiCelula posts or cancels its record, and the dataset
    // follows the selection only when it is in browse state. Selecting a weight or height cell
    // opens its editor right away, so the arrow keys and Tab can go from one value to the next.
    connect(grdMembros->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        // Moving off the edited cell (Tab, a click) leaves its editor.
        if (m_colunaCelula >= 0 && (!i.isValid() || i.row() != m_linhaCelula || i.column() != m_colunaCelula)) SaiCelula();
        if (!i.isValid() || !cdsMembros->Active()) return;
        if (cdsMembros->State() == TDataSetState::dsBrowse) cdsMembros->SetRecNo(i.row() + 1);
        if (i.column() == 6 || i.column() == 7) EditaCelula(i.row(), i.column());
    });
    // Each keystroke goes into the member's record, with the comma turned into a point: 72,5 is
    // kept as 72.5. Text that is not a number yet, such as an empty field or a lone comma, is kept
    // as null. The range is not tested here but in SaiCelula, which can cancel what was written.
    // textEdited is not raised by setText, so opening the editor writes nothing.
    connect(edtCelula, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_colunaCelula < 0 || cdsMembros->State() != TDataSetState::dsEdit) return;
        const QString campo = m_colunaCelula == 6 ? QStringLiteral("PESO") : QStringLiteral("ALTURA");
        bool ok = false;
        const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        cdsMembros->SetValue(campo, ok ? QVariant(v) : QVariant());
    });
    connect(edtCelula, &QLineEdit::editingFinished, this, &TfrmFichaAtivColetiva::SaiCelula);
    connect(btnOkMembros, &QPushButton::clicked, this, &TfrmFichaAtivColetiva::ConfirmaMembros);
    connect(btnCancelaMembros, &QPushButton::clicked, this, &TfrmFichaAtivColetiva::FechaMembros);
    connect(btnAdicionaParticipante, &QPushButton::clicked, this, &TfrmFichaAtivColetiva::AdicionaParticipante);
    connect(btnExcluiParticipante, &QPushButton::clicked, this, &TfrmFichaAtivColetiva::ExcluiParticipante);
}

bool TfrmFichaAtivColetiva::eventFilter(QObject* watched, QEvent* event)
{
    // The team is the responsible professional's: without one the focus goes
    // to the professionals.
    if (watched == dblkcbbEquipe && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        && cdsFicha->Active() && cdsFicha->Value(m_campos.profissional).toLongLong() < 1) {
        // A null professional reads as 0 and so falls under the test for less than 1. The focus or
        // click is swallowed with true, and the user is taken to the list where the responsible
        // professional is marked.
        Dialogs::message(TMsgIcon::Warning, S("Validação"),
                         S("Verifique as informações abaixo: \r\n\r\n- Selecione um profissional válido antes de escolher a equipe"));
        pgcFicha->setCurrentWidget(tabParticipantes);
        grdProfissionais->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == dblkcbbLocalUnidade && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && cdsFicha->Active()) {
        // The combo has no empty entry, so Delete is the way to take the unit off. The sheet goes
        // into edit before the field is cleared, and the index -1 shows the combo as blank.
        EditaSeNecessario();
        cdsFicha->FieldByName(QStringLiteral("LOCAL_COD_UNIDADE"))->Clear();
        dblkcbbLocalUnidade->setCurrentIndex(-1);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == edtCodPaciente && k == Qt::Key_F2) {
            spbtnPaciente->click();
            return true;
        }
        if (watched == edtCodGrupo && k == Qt::Key_F2) {
            spbtnGrupo->click();
            return true;
        }
        if (watched == grdMembros && k == Qt::Key_Space) {
            AlternaMembro(grdMembros->currentIndex().row(), grdMembros->currentIndex().column());
            return true;
        }
        if (watched == edtCelula) {
            // The row and the column are read before SaiCelula, which sets m_colunaCelula to -1.
            // Left goes from height (7) to weight (6), and from weight to column 5, which has no
            // editor. Right is taken over in the weight cell alone; in the height cell it goes on
            // to the base class like any other key.
            const int linha = grdMembros->currentIndex().row();
            int destinoLinha = linha, destinoColuna = m_colunaCelula;
            if (k == Qt::Key_Space) return true;
            if (k == Qt::Key_Down) ++destinoLinha;
            else if (k == Qt::Key_Up) --destinoLinha;
            else if (k == Qt::Key_Left) --destinoColuna;
            else if (k == Qt::Key_Right && m_colunaCelula == 6) destinoColuna = 7;
            else return TfrmFichaEsus::eventFilter(watched, event);
            SaiCelula();
            // The target row is held between the first and the last: with 5 members, Down on row 4
            // asks for row 5 and gets 4, and Up on row 0 stays at 0. The inner qMax keeps the
            // upper limit from being -1 for an empty list. Setting the current index then lets the
            // currentChanged handler open the editor of the new cell.
            destinoLinha = qBound(0, destinoLinha, qMax(0, cdsMembros->RecordCount() - 1));
            grdMembros->setFocus(Qt::OtherFocusReason);
            grdMembros->setCurrentIndex(m_modeloMembros->index(destinoLinha, destinoColuna));
            return true;
        }
        if (watched == grdProfissionais && k == Qt::Key_Space && grdProfissionais->currentIndex().column() == 3) {
            MarcaResponsavel(grdProfissionais->currentIndex().row());
            return true;
        }
    }
    return TfrmFichaEsus::eventFilter(watched, event);
}

// ---------------------------------------------------------------- window

void TfrmFichaAtivColetiva::FormShow(QObject* Sender)
{
    // The unit, the connections and the catalogues are set before control passes to the base
    // class. abreDetalhes needs the connections to open the child lists, and marcaCatalogos can
    // tick a code only if its catalogue row is already there.
    cdsFicha->SetParams({dmConexao->CodigoUnidade.toInt()});
    cdsProfissionais->SetConnection(&dmConexao->SQLConexao);
    cdsParticipantes->SetConnection(&dmConexao->SQLConexao);
    abreListas();
    TfrmFichaEsus::FormShow(Sender);
}

void TfrmFichaAtivColetiva::MostraPrimeiraAba() { pgcFicha->setCurrentWidget(tabIdentificacao); }

// The catalogues; with the 1.3 and 2.0 interfaces the themes and practices
// end at 28.
void TfrmFichaAtivColetiva::abreListas()
{
    // The version text is trimmed because it is compared exactly. The limit of 28 is added to the
    // last two selects alone; meeting themes and target public are read whole. With that limit
    // practice 30 is not listed, so Marcado answers false for it and the other procedure stays
    // disabled.
    const QString versao = dmConexao->SQLConexao.selectValue(QStringLiteral("select integracao_esus_versao_api from config rows 1"))
                               .toString()
                               .trimmed();
    const bool ate28 = versao == QLatin1String("1.3") || versao == QLatin1String("2.0");
    const QString limite = ate28 ? QStringLiteral(" and COD <= 28") : QString();
    const QString sqls[4] = {
        QStringLiteral("select COD, DESCRICAO from TEMA_REUNIAO_ATIV_COLETIVA order by COD"),
        QStringLiteral("select COD, DESCRICAO from PUBLICO_ALVO_ATIV_COLETIVA order by COD"),
        QStringLiteral("select COD, DESCRICAO from PRATICAS_ATIV_COLETIVA where TIPO = 'TEMAS_PARA_SAUDE'") + limite + QStringLiteral(" order by COD"),
        QStringLiteral("select COD, DESCRICAO from PRATICAS_ATIV_COLETIVA where TIPO = 'PRATICAS_EM_SAUDE'") + limite + QStringLiteral(" order by COD")};
    // Filling the rows raises itemChanged for the new items, which would otherwise put the sheet
    // into edit as if the user had ticked something.
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    for (int i = 0; i < 4; ++i) {
        const auto linhas = dmConexao->SQLConexao.select(sqls[i]);
        grdListas[i]->setRowCount(int(linhas.size()));
        int r = 0;
        for (const QVariantList& l : linhas) {
            auto* cod = new QTableWidgetItem(l.value(0).toString());
            // The code is kept as a number in the item's user data, and Marcado, Marca and Aplica
            // read it from there, not from the text shown. Only column 0 can be ticked. The
            // explicit Unchecked is needed: without a check state Qt draws no box.
            cod->setData(Qt::UserRole, l.value(0).toLongLong());
            cod->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            cod->setCheckState(Qt::Unchecked);
            grdListas[i]->setItem(r, 0, cod);
            auto* d = new QTableWidgetItem(l.value(1).toString().trimmed());
            d->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grdListas[i]->setItem(r, 1, d);
            ++r;
        }
    }
}

// A code the catalogue does not list answers false, the same as an unticked one, so callers need
// not know which codes the interface version offers.
bool TfrmFichaAtivColetiva::Marcado(TLista lista, qint64 codigo) const
{
    QTableWidget* g = grdListas[lista];
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->data(Qt::UserRole).toLongLong() == codigo) return g->item(r, 0)->checkState() == Qt::Checked;
    return false;
}

// Does nothing for a code that the list does not have; marcaCatalogos counts on this when it
// offers one code to two lists. setCheckState raises itemChanged, so the caller holds m_ajustando.
void TfrmFichaAtivColetiva::Marca(TLista lista, qint64 codigo, bool marcado)
{
    QTableWidget* g = grdListas[lista];
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->data(Qt::UserRole).toLongLong() == codigo) g->item(r, 0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// A tick or untick by the user.
void TfrmFichaAtivColetiva::itemAlterado(int lista, QTableWidgetItem* item)
{
    // Leaves when code is adjusting the lists, when the description column changed or when there
    // is no open sheet to put into edit.
    if (m_ajustando || item->column() != 0 || !cdsFicha->Active()) return;
    const qint64 codigo = item->data(Qt::UserRole).toLongLong();
    if (lista == ltPraticas && item->checkState() == Qt::Checked && (codigo == 2 || codigo == 9)
        && cdsFicha->Value(QStringLiteral("COD_TIPO_ATIV_COLETIVA")).toInt() == 5) {
        {
            // The tick is taken back under the guard, so that the untick does not enter this
            // method again. The guard ends with its block, before the message is shown.
            const QScopedValueRollback<bool> ajustando(m_ajustando, true);
            item->setCheckState(Qt::Unchecked);
        }
        Dialogs::message(TMsgIcon::Warning, S("Validação"), kGrupoAtendimento);
        return;
    }
    // A tick changes no field of the header, so the sheet is put into edit by hand. Without it
    // AoMover would see a sheet at rest and read the ticks again from the database, losing the
    // user's.
    EditaSeNecessario();
    aplicaMarcas();
    if (lista == ltPraticas) habilitaTabagismo();
}

// Theme 7 opens the free theme, practice 30 the other procedure.
void TfrmFichaAtivColetiva::aplicaMarcas()
{
    // The two free fields are opened or closed by their ticks in any state, but they are emptied
    // only while the sheet is in edit: looking through stored sheets changes no field. Unticking
    // theme 7 during an edit therefore disables the field and clears TEMA_OUTROS.
    const bool tema7 = Marcado(ltTemasReuniao, 7);
    dbedtTemaOutros->setEnabled(tema7);
    if (!tema7 && EmEdicao() && !CampoTexto(QStringLiteral("TEMA_OUTROS")).isEmpty())
        cdsFicha->FieldByName(QStringLiteral("TEMA_OUTROS"))->Clear();
    const bool pratica30 = Marcado(ltPraticas, 30);
    dbedtOutroProced->setEnabled(pratica30);
    btnPesqProced->setEnabled(pratica30);
    if (!pratica30 && EmEdicao() && !CampoTexto(QStringLiteral("COD_OUTRO_PROCED_COLETIVO")).isEmpty())
        cdsFicha->FieldByName(QStringLiteral("COD_OUTRO_PROCED_COLETIVO"))->Clear();
}

bool TfrmFichaAtivColetiva::Tabagismo() const
{
    // The codes 25 to 28 of the practices list decide whether the two smoking flags are available,
    // both for a single participant and for the group members.
    for (qint64 c = 25; c <= 28; ++c)
        if (Marcado(ltPraticas, c)) return true;
    return false;
}

// Without a smoking-cessation practice no participant stopped smoking or
// left the group.
void TfrmFichaAtivColetiva::habilitaTabagismo()
{
    const bool flag = Tabagismo();
    chkCessouFumar->setEnabled(flag);
    chkAbandonouGrupo->setEnabled(flag);
    if (flag) return;
    chkCessouFumar->setChecked(false);
    chkAbandonouGrupo->setChecked(false);
    if (!cdsParticipantes->Active() || cdsParticipantes->IsEmpty()) return;
    // The position is kept because the loop moves the dataset and the grid's selection depends on
    // it. RowValue counts rows from 0 and SetRecNo records from 1, hence i and i + 1 for the same
    // row. Rows with neither flag set are passed over, so they do not become modified, and the
    // sheet goes into edit only if a row was changed.
    const int atual = cdsParticipantes->RecNo();
    const int fC = cdsParticipantes->FieldByName(QStringLiteral("CESSOU_HABITO_FUMAR"))->Index();
    const int fA = cdsParticipantes->FieldByName(QStringLiteral("ABANDONOU_GRUPO_TABAGISMO"))->Index();
    for (int i = 0; i < cdsParticipantes->RecordCount(); ++i) {
        if (cdsParticipantes->RowValue(i, fC).toString() != kSim && cdsParticipantes->RowValue(i, fA).toString() != kSim) continue;
        cdsParticipantes->SetRecNo(i + 1);
        cdsParticipantes->Edit();
        cdsParticipantes->SetValue(QStringLiteral("CESSOU_HABITO_FUMAR"), kNao);
        cdsParticipantes->SetValue(QStringLiteral("ABANDONOU_GRUPO_TABAGISMO"), kNao);
        cdsParticipantes->Post();
        EditaSeNecessario();
    }
    cdsParticipantes->SetRecNo(atual);
}

// The lists the type of activity allows; the others lose their ticks.
void TfrmFichaAtivColetiva::aplicaTipo()
{
    // Types 1 to 3 open the meeting themes alone. Types 4 and 7 open the target public and the
    // health themes, and types 5 and 6 add the practices. With no type chosen (0) the four lists
    // stay open. Going from type 2 to type 5, for example, unticks the meeting themes and enables
    // the other three.
    const int tipo = cdsFicha->Active() ? cdsFicha->Value(QStringLiteral("COD_TIPO_ATIV_COLETIVA")).toInt() : 0;
    bool habilita[4] = {true, true, true, true};
    if (tipo > 0) {
        habilita[ltTemasReuniao] = tipo <= 3;
        habilita[ltPublicoAlvo] = habilita[ltTemasSaude] = tipo >= 4;
        // Types 5 and 6 both allow practices, so a change from 6 to 5 keeps the ticks, including 2
        // and 9; ValidaFicha refuses those two when the sheet is checked.
        habilita[ltPraticas] = tipo == 5 || tipo == 6;
    }
    {
        const QScopedValueRollback<bool> ajustando(m_ajustando, true);
        for (int i = 0; i < 4; ++i) {
            grdListas[i]->setEnabled(habilita[i]);
            if (habilita[i]) continue;
            for (int r = 0; r < grdListas[i]->rowCount(); ++r) grdListas[i]->item(r, 0)->setCheckState(Qt::Unchecked);
            grdListas[i]->scrollToTop();
        }
    }
    // Follows the unticking, which was done without itemAlterado: if theme 7 or practice 30 has
    // just been lost, its free field has to be closed here, and the smoking flags depend on the
    // practices that remain.
    aplicaMarcas();
    habilitaTabagismo();
}

void TfrmFichaAtivColetiva::aplicaTipoLocal()
{
    // Shows one of the three place fields, which share one line of the layout. A sheet with no
    // kind chosen shows the unit, in agreement with AntesDePostar, which treats an empty kind as a
    // unit.
    const QString tipo = CampoTexto(QStringLiteral("VIEW_TIPO_LOCAL"));
    dblkcbbLocalUnidade->setVisible(tipo.isEmpty() || tipo == QLatin1String("LOCAL_UNIDADE"));
    dbedtInep->setVisible(tipo == QLatin1String("LOCAL_INEP"));
    dbedtOutraLocalidade->setVisible(tipo == QLatin1String("LOCAL_OUTRA_LOCALIDADE"));
}

void TfrmFichaAtivColetiva::limpaParticipante()
{
    // Empties the entry fields of a single participant; the rows already in the list stay. The
    // smoking boxes are then enabled or disabled by the practices ticked at that moment.
    for (QLineEdit* e : {edtCodPaciente, edtNomePaciente, edtPeso, edtAltura}) e->clear();
    for (QCheckBox* c : {chkAvaliacaoAlterada, chkCessouFumar, chkAbandonouGrupo}) c->setChecked(false);
    habilitaTabagismo();
}

// Three codes are common to every version. Version 4 adds eight, giving 11, and any other version
// adds five, giving 8.
QStringList TfrmFichaAtivColetiva::ProcedimentosColetivos(int versaoIntegracao)
{
    QStringList codigos{QStringLiteral("0101020082"), QStringLiteral("0101020023"), QStringLiteral("0101020040")};
    if (versaoIntegracao == 4)
        codigos << QStringLiteral("0101050011") << QStringLiteral("0101050020") << QStringLiteral("0101050038") << QStringLiteral("0101050046")
                << QStringLiteral("0101050062") << QStringLiteral("0101050070") << QStringLiteral("0101050089") << QStringLiteral("0101050054");
    else
        codigos << QStringLiteral("0101010044") << QStringLiteral("0101010052") << QStringLiteral("0101010060") << QStringLiteral("0101010079")
                << QStringLiteral("0101010087");
    return codigos;
}

void TfrmFichaAtivColetiva::btnPesqProcedClick()
{
    if (!cdsFicha->Active()) return;
    // One question mark is written for each code, so the text of the select and the parameters
    // grow together: 11 marks and 11 values for version 4. An empty answer from the search leaves
    // the sheet untouched, which is why the edit begins after that test.
    const QStringList codigos = ProcedimentosColetivos(TFuncaoGeral::VersaoIntegracaoEsus());
    QStringList marcas;
    QVariantList params;
    for (const QString& c : codigos) {
        marcas << QStringLiteral("?");
        params << c;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("CODIGO"), S("Código"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("NOME"), S("Descrição do Procedimento"), QStringLiteral("E"), 450);
    p->Parametros = params;
    const QString escolhido = p->Pesquisa(QStringLiteral("Procedimentos Coletivos"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                                          QStringLiteral("select CODIGO, NOME from PROCEDNOVO where CODIGO in (") + marcas.join(QLatin1Char(','))
                                              + QStringLiteral(") order by NOME"),
                                          false);
    if (escolhido.isEmpty()) return;
    EditaSeNecessario();
    cdsFicha->SetValue(QStringLiteral("COD_OUTRO_PROCED_COLETIVO"), escolhido.trimmed());
}

// ---------------------------------------------------------------- moving

void TfrmFichaAtivColetiva::abreDetalhes(qint64 codigo)
{
    // Loads the professionals and participants of one sheet; the datasets are closed before the
    // parameter changes so that the select runs again. For a sheet not yet saved the code is -1,
    // which opens the lists empty but with their fields, ready for Append. m_detalhesDe remembers
    // the code, so that AoMover does not read the same rows twice.
    for (TClientDataSet* ds : {cdsProfissionais, cdsParticipantes}) {
        ds->Close();
        ds->SetParams({codigo});
        ds->Open();
    }
    m_detalhesDe = codigo;
}

// The ticks of the sheet shown, read from its relation rows.
void TfrmFichaAtivColetiva::marcaCatalogos()
{
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    for (int i = 0; i < 4; ++i) {
        for (int r = 0; r < grdListas[i]->rowCount(); ++r) grdListas[i]->item(r, 0)->setCheckState(Qt::Unchecked);
        grdListas[i]->scrollToTop();
    }
    // A sheet still being inserted, or inserted but not applied, has no relation rows in the
    // database, so its lists stay unticked.
    const bool salva = cdsFicha->State() != TDataSetState::dsInsert && cdsFicha->UpdateStatus() != TUpdateStatus::usInserted
                       && !cdsFicha->IsEmpty();
    if (!salva) return;
    const QVariant cod = cdsFicha->Value(QStringLiteral("COD"));
    // Three rounds are enough for four lists, because the last two share a table. A code read in
    // the third round is offered to the themes and to the practices, and is ticked where the
    // catalogue lists it: one found among the practices alone is passed over by the first Marca
    // and ticked by the second.
    for (int i = 0; i < 3; ++i)
        for (const QVariantList& r :
             dmConexao->SQLConexao.select(QStringLiteral("select %1 from %2 where COD_ATIV_COLETIVA = ? order by 1")
                                              .arg(QLatin1String(kRelacoes[i].coluna), QLatin1String(kRelacoes[i].tabela)),
                                          {cod})) {
            Marca(TLista(i), r.value(0).toLongLong(), true);
            if (i == ltTemasSaude) Marca(ltPraticas, r.value(0).toLongLong(), true);
        }
}

void TfrmFichaAtivColetiva::AoMover()
{
    // m_ajustando is tested because NovaFicha moves the dataset while it is still preparing the
    // sheet and calls this method itself at the end.
    if (!cdsFicha->Active() || m_ajustando) return;
    {
        const QScopedValueRollback<bool> ajustando(m_ajustando, true);
        const bool salva = cdsFicha->State() != TDataSetState::dsInsert && cdsFicha->UpdateStatus() != TUpdateStatus::usInserted
                           && !cdsFicha->IsEmpty();
        // The child lists are read again in two cases: another sheet became current, or the sheet
        // is no longer in edit while its lists still hold changes, as after a cancelled edit. The
        // pending changes are dropped before the reopening. During an edit of the same sheet
        // neither case holds, and the rows the user added are kept.
        const qint64 codigo = salva ? cdsFicha->Value(QStringLiteral("COD")).toLongLong() : -1;
        if (codigo != m_detalhesDe
            || (!EmEdicao() && (cdsProfissionais->ChangeCount() > 0 || cdsParticipantes->ChangeCount() > 0))) {
            cdsProfissionais->CancelUpdates();
            cdsParticipantes->CancelUpdates();
            abreDetalhes(codigo);
        }
    }
    // Ticks are not read again during an edit, as they would overwrite the user's; a new sheet is
    // let through to start with empty lists. The type is applied after the ticks, since it removes
    // those of the lists it forbids.
    if (!EmEdicao() || cdsFicha->State() == TDataSetState::dsInsert) marcaCatalogos();
    aplicaTipo();
    limpaParticipante();
    aplicaTipoLocal();
    // The list is rebuilt for each sheet because the stored unit has to be in it even when it is
    // no longer active; for a null unit the parameter -1 stands in. clear drops the selection, so
    // the index is set again after the filling. The text shown is cut at 65 characters, but the
    // code behind it is what findData looks for.
    dblkcbbLocalUnidade->clear();
    // A unit stored without its legal name is listed by its short name.
    for (const QVariantList& u : dmConexao->SQLConexao.select(
             QStringLiteral("select COD, coalesce(nullif(trim(RAZAO), ''), NFAN) as NOME, CODCNES from UPS where ATIVO = 'S' or COD = ? "
                            "order by 2"),
             {cdsFicha->Value(QStringLiteral("LOCAL_COD_UNIDADE")).isNull() ? QVariant(-1)
                                                                            : cdsFicha->Value(QStringLiteral("LOCAL_COD_UNIDADE"))}))
        dblkcbbLocalUnidade->addItem((u.value(1).toString().trimmed() + QStringLiteral(" (CNES: ") + u.value(2).toString().trimmed()
                                      + QStringLiteral(")"))
                                         .left(65),
                                     u.value(0).toInt());
    const QVariant local = cdsFicha->Value(QStringLiteral("LOCAL_COD_UNIDADE"));
    dblkcbbLocalUnidade->setCurrentIndex(local.isNull() ? -1 : dblkcbbLocalUnidade->findData(local.toInt()));
}

void TfrmFichaAtivColetiva::NovaFicha()
{
    {
        // The guard keeps AoMover out while the base class appends the record. The lists are
        // opened empty beforehand and the two program flags start at no. Then AoMover runs once
        // over the finished record, clearing the ticks and setting the enabled lists.
        const QScopedValueRollback<bool> ajustando(m_ajustando, true);
        abreDetalhes(-1);
        TfrmFichaEsus::NovaFicha();
        cdsFicha->SetValue(QStringLiteral("PROGRAMA_SAUDE"), kNao);
        cdsFicha->SetValue(QStringLiteral("PROGRAMA_EDUCACAO"), kNao);
    }
    AoMover();
    dbedtDataFicha->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- professionals

void TfrmFichaAtivColetiva::AdicionaProfissional()
{
    // A professional may have several active CBO rows in the unit, so the key returned by the
    // search joins the code and the CBO with a bar. A key such as 57|223505 is split into
    // professional 57 and CBO 223505. The parameters go by position: the unit's mark comes first
    // in the text, before whatever FiltroCBO appends.
    if (!cdsFicha->Active()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 45);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Servidor"), QStringLiteral("E"), 180);
    p->AdicionaColuna(QStringLiteral("CBO"), QStringLiteral("CBO"), QStringLiteral("C"), 45);
    QVariantList params{cdsFicha->Value(QStringLiteral("COD_UNIDADE")).toInt()};
    if (Regras21()) params << FichaEsus();
    p->Parametros = params;
    const QString escolhido = p->Pesquisa(
        QStringLiteral("Servidor"), QStringLiteral("CHAVE"), QStringLiteral("NOME"),
        QStringLiteral("select distinct f.COD || '|' || trim(fe.CBO) as CHAVE, f.COD, f.NOME, fe.CBO from FUNCIONARIOS f join FUNCESP fe on "
                       "fe.CODFUNC = f.COD where f.ATIVO = 'S' and fe.ATIVO = 'S' and fe.UNID = ?")
            + FiltroCBO(QStringLiteral("fe.CBO")) + QStringLiteral(" order by 3"),
        false);
    if (escolhido.isEmpty()) return;
    IncluiProfissional(escolhido.section(QLatin1Char('|'), 0, 0).toLongLong(), escolhido.section(QLatin1Char('|'), 1));
}

void TfrmFichaAtivColetiva::IncluiProfissional(qint64 codigo, const QString& cbo)
{
    // A professional enters the list once, whatever the CBO: a second choice of the same code with
    // another CBO is refused with the message.
    const QString nome =
        dmConexao->SQLConexao.selectValue(QStringLiteral("select NOME from FUNCIONARIOS where COD = ?"), {codigo}).toString().trimmed();
    const int f = cdsProfissionais->FieldByName(QStringLiteral("COD_PROFISSIONAL"))->Index();
    for (int i = 0; i < cdsProfissionais->RecordCount(); ++i)
        if (cdsProfissionais->RowValue(i, f).toLongLong() == codigo) {
            TFuncaoGeral::Mensagem(QStringLiteral("O profissional ") + nome + S(" já foi inserido"));
            return;
        }
    EditaSeNecessario();
    // The key is taken from the generator now, so the row has its identity before it is applied.
    // VIEW_NOME is filled by hand because the join runs only when the dataset is opened. A new row
    // enters as not responsible; the user marks the responsible one afterwards.
    cdsProfissionais->Append();
    cdsProfissionais->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("ATIV_COLETIVA_PROFISSIONAL"), true));
    cdsProfissionais->SetValue(QStringLiteral("COD_ATIV_COLETIVA"), cdsFicha->Value(QStringLiteral("COD")));
    cdsProfissionais->SetValue(QStringLiteral("COD_PROFISSIONAL"), codigo);
    cdsProfissionais->SetValue(QStringLiteral("VIEW_NOME"), nome);
    cdsProfissionais->SetValue(QStringLiteral("CBO"), cbo.trimmed());
    cdsProfissionais->SetValue(QStringLiteral("RESP_ATIV_COLETIVA"), kNao);
    cdsProfissionais->SetValue(QStringLiteral("SYS_USR_INS"), dmConexao->NomeUsuario);
    cdsProfissionais->Post();
    atualizaResponsavel();
}

void TfrmFichaAtivColetiva::ExcluiProfissional()
{
    if (!cdsProfissionais->Active() || cdsProfissionais->IsEmpty()) return;
    if (cdsProfissionais->State() != TDataSetState::dsBrowse) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), S("Não é possível excluir, pois o cadastro do profissional está em edição"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, S("Confirmação"), S("Confirma a exclusão do profissional ? "), mbYes | mbNo, mbNo) != mbYes)
        return;
    EditaSeNecessario();
    // Removes the record the grid selection points to. If it was the responsible one,
    // atualizaResponsavel finds none left and empties the header's professional and CBO, and the
    // team cannot be chosen until another one is marked.
    cdsProfissionais->Delete();
    atualizaResponsavel();
}

void TfrmFichaAtivColetiva::MarcaResponsavel(int linha)
{
    // Leaves exactly one responsible professional. Rows that already have the right value are
    // passed over, so they are not stamped as changed by GravaAuditoria. With the marks S, N, N
    // and a double click on the third row, the first and third are posted and the second is left
    // alone. The dataset ends on the row chosen.
    if (!cdsProfissionais->Active() || linha < 0 || linha >= cdsProfissionais->RecordCount()) return;
    EditaSeNecessario();
    for (int i = 0; i < cdsProfissionais->RecordCount(); ++i) {
        cdsProfissionais->SetRecNo(i + 1);
        const QString novo = i == linha ? kSim : kNao;
        if (cdsProfissionais->Value(QStringLiteral("RESP_ATIV_COLETIVA")).toString() == novo) continue;
        cdsProfissionais->Edit();
        cdsProfissionais->SetValue(QStringLiteral("RESP_ATIV_COLETIVA"), novo);
        cdsProfissionais->Post();
    }
    cdsProfissionais->SetRecNo(linha + 1);
    atualizaResponsavel();
}

// The header's professional (of the team list) is the responsible one.
void TfrmFichaAtivColetiva::atualizaResponsavel()
{
    // Both values stay empty when no row is marked; if stored data had several marked, the last
    // one would count. The header is written only when the professional differs, so a refresh does
    // not put the sheet into edit. The team list is reopened in either case.
    QVariant codigo, cbo;
    const int fR = cdsProfissionais->FieldByName(QStringLiteral("RESP_ATIV_COLETIVA"))->Index();
    const int fP = cdsProfissionais->FieldByName(QStringLiteral("COD_PROFISSIONAL"))->Index();
    const int fC = cdsProfissionais->FieldByName(QStringLiteral("CBO"))->Index();
    for (int i = 0; i < cdsProfissionais->RecordCount(); ++i)
        if (cdsProfissionais->RowValue(i, fR).toString().toUpper() == kSim) {
            codigo = cdsProfissionais->RowValue(i, fP);
            cbo = cdsProfissionais->RowValue(i, fC);
        }
    if (cdsFicha->Value(m_campos.profissional) != codigo) {
        EditaSeNecessario();
        cdsFicha->SetValue(m_campos.profissional, codigo);
        cdsFicha->SetValue(m_campos.cbo, cbo);
    }
    AbreEquipes();
}

// ---------------------------------------------------------------- participants

void TfrmFichaAtivColetiva::PesquisaPaciente(qint64 codigo)
{
    // A code of zero or less means that the user asked for the search window; closing it without a
    // choice leaves the fields as they were. A positive code is looked up directly among the
    // active patients.
    if (codigo <= 0) {
        QString escolhido;
        PesquisaPacientes()->Pesquisa(escolhido);
        if (escolhido.trimmed().isEmpty()) return;
        codigo = escolhido.toLongLong();
    }
    const auto r = dmConexao->SQLConexao.select(
        QStringLiteral("select CODI_PACIENTES, NOME_PACIENTES from PACIENTES where ATIVO = 'S' and CODI_PACIENTES = ?"), {codigo});
    // A code that finds no active patient stays typed, without a name, so
    // that "+" can tell why it is refused.
    edtCodPaciente->setText(r.isEmpty() ? QString::number(codigo) : r.front().value(0).toString());
    edtNomePaciente->setText(r.isEmpty() ? QString() : r.front().value(1).toString().trimmed());
}

// Returns the first reason for refusal, or an empty text when the patient can be added. A weight
// or height of 0 means that it was not given and passes; otherwise the limits are inclusive, so
// 0.5 and 500 are accepted and 0.4 is refused. It tests that the patient exists, not that the
// patient is active. AdicionaParticipante shows the text, while ConfirmaMembros uses it to skip a
// member.
QString TfrmFichaAtivColetiva::ValidaParticipante(qint64 codigo, double peso, double altura) const
{
    if (codigo <= 0) return QStringLiteral("Selecione o paciente");
    const QVariant nome =
        dmConexao->SQLConexao.selectValue(QStringLiteral("select NOME_PACIENTES from PACIENTES where CODI_PACIENTES = ?"), {codigo});
    if (!nome.isValid()) return QStringLiteral("Selecione um paciente valido");
    const int f = cdsParticipantes->FieldByName(QStringLiteral("COD_PACIENTE"))->Index();
    for (int i = 0; i < cdsParticipantes->RecordCount(); ++i)
        if (cdsParticipantes->RowValue(i, f).toLongLong() == codigo)
            return QStringLiteral("O paciente ") + nome.toString().trimmed() + S(" já foi inserido");
    if (peso != 0 && (peso < 0.5 || peso > 500)) return QStringLiteral("O peso deve ser informado entre 0.5 kg e 500 kg");
    if (altura != 0 && (altura < 20 || altura > 250)) return QStringLiteral("A altura do paciente deve ser informado entre 20 cm e 250 cm");
    return QString();
}

void TfrmFichaAtivColetiva::AdicionaParticipante()
{
    if (!cdsFicha->Active()) return;
    // In group mode nothing is added yet: the members are read into the panel and ConfirmaMembros
    // does the adding. A group without rows is told to the user and its code is cleared, so the
    // panel does not open empty for it.
    if (rbGrupo->isChecked()) {
        const qint64 grupo = edtCodGrupo->text().trimmed().toLongLong();
        if (grupo <= 0) return;
        if (!dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 1 from PACIENTE_GRUPO where COD_GRUPO = ?"), {grupo}).isValid()) {
            TFuncaoGeral::Mensagem(S("O Grupo não possui membros"), edtCodGrupo);
            edtCodGrupo->clear();
            edtNomeGrupo->clear();
            return;
        }
        cdsMembros->Close();
        cdsMembros->SetConnection(&dmConexao->SQLConexao);
        cdsMembros->SetParams({grupo});
        cdsMembros->Open();
        // The tick, weight, height and flag columns are expressions of the select; read-only is
        // lifted after the opening so that the panel can write into them.
        for (const auto& f : cdsMembros->Fields()) f->ReadOnly = false;
        chkMarcaTodos->setChecked(false);
        // The tabs stay disabled until FechaMembros, so the sheet and its practices cannot be
        // changed while members are being chosen.
        pgcFicha->setEnabled(false);
        pnlMembros->show();
        edtCodGrupo->clear();
        edtNomeGrupo->clear();
        return;
    }
    const qint64 codigo = edtCodPaciente->text().trimmed().toLongLong();
    // Only a patient the lookup found (an active one) is taken by its code.
    if (codigo > 0 && edtNomePaciente->text().trimmed().isEmpty()) PesquisaPaciente(codigo);
    // The name is the proof that the lookup found the patient. If it is still empty after the
    // second lookup, the code is refused, with one message for a missing code and another for a
    // code that finds no active patient.
    if (codigo <= 0 || edtNomePaciente->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(codigo <= 0 ? QStringLiteral("Selecione o paciente") : QStringLiteral("Selecione um paciente valido"),
                               edtCodPaciente);
        return;
    }
    const double peso = QString(edtPeso->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    const double altura = QString(edtAltura->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    const QString erro = ValidaParticipante(codigo, peso, altura);
    if (!erro.isEmpty()) {
        TFuncaoGeral::Mensagem(erro);
        return;
    }
    auto sn = [](const QCheckBox* c) { return c->isChecked() ? kSim : kNao; };
    incluiParticipante(codigo, sn(chkAvaliacaoAlterada), peso > 0 ? QVariant(peso) : QVariant(), altura > 0 ? QVariant(altura) : QVariant(),
                       sn(chkCessouFumar), sn(chkAbandonouGrupo));
    limpaParticipante();
}

// Adds the row without any check, so both callers run ValidaParticipante first. The patient's
// name, birth date and card are filled by hand for the grid, as the join of the select runs only
// on opening. A flag other than S is stored as N, which covers the nulls of members whose boxes
// were not touched.
void TfrmFichaAtivColetiva::incluiParticipante(qint64 codigo, const QString& avaliacao, const QVariant& peso, const QVariant& altura,
                                               const QString& cessou, const QString& abandonou)
{
    EditaSeNecessario();
    const auto p = dmConexao->SQLConexao.select(
        QStringLiteral("select NOME_PACIENTES, NASC_PACIENTES, NSUS from PACIENTES where CODI_PACIENTES = ?"), {codigo});
    cdsParticipantes->Append();
    cdsParticipantes->SetValue(QStringLiteral("COD_ATIV_COLETIVA_PARTICIPANTE"),
                               TFuncaoGeral::ValorGenerator(QStringLiteral("ATIV_COLETIVA_PARTICIPANTE"), true));
    cdsParticipantes->SetValue(QStringLiteral("COD_ATIV_COLETIVA"), cdsFicha->Value(QStringLiteral("COD")));
    cdsParticipantes->SetValue(QStringLiteral("COD_PACIENTE"), codigo);
    if (!p.isEmpty()) {
        cdsParticipantes->SetValue(QStringLiteral("VIEW_NOME_PACIENTE"), p.front().value(0).toString().trimmed().left(70));
        cdsParticipantes->SetValue(QStringLiteral("VIEW_DT_NASC_PACIENTE"), p.front().value(1));
        cdsParticipantes->SetValue(QStringLiteral("VIEW_CARTAO_SUS_PACIENTE"), p.front().value(2).toString().trimmed().left(16));
    }
    cdsParticipantes->SetValue(QStringLiteral("AVALIACAO_ALTERADA"), avaliacao == kSim ? kSim : kNao);
    cdsParticipantes->SetValue(QStringLiteral("CESSOU_HABITO_FUMAR"), cessou == kSim ? kSim : kNao);
    cdsParticipantes->SetValue(QStringLiteral("ABANDONOU_GRUPO_TABAGISMO"), abandonou == kSim ? kSim : kNao);
    cdsParticipantes->SetValue(QStringLiteral("PESO"), peso);
    cdsParticipantes->SetValue(QStringLiteral("ALTURA"), altura);
    cdsParticipantes->Post();
}

// ---------------------------------------------------------------- group import

void TfrmFichaAtivColetiva::AjustaModoParticipante()
{
    // Switches the entry between a single patient and a group. The loop enables both smoking boxes
    // in patient mode whatever the practices are, so habilitaTabagismo has to come after it to
    // close them again when no such practice is ticked. The focus is moved only if the field is
    // visible.
    limpaParticipante();
    const bool paciente = rbPaciente->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(edtCodPaciente), static_cast<QWidget*>(spbtnPaciente),
                       static_cast<QWidget*>(chkAvaliacaoAlterada), static_cast<QWidget*>(edtPeso), static_cast<QWidget*>(edtAltura),
                       static_cast<QWidget*>(chkCessouFumar), static_cast<QWidget*>(chkAbandonouGrupo)})
        w->setEnabled(paciente);
    edtCodGrupo->setEnabled(!paciente);
    spbtnGrupo->setEnabled(!paciente);
    QLineEdit* codigo = paciente ? edtCodPaciente : edtCodGrupo;
    if (codigo->isVisible()) codigo->setFocus(Qt::OtherFocusReason);
    if (paciente) habilitaTabagismo();
}

void TfrmFichaAtivColetiva::PesquisaGrupo(qint64 codigo)
{
    // Works like PesquisaPaciente, for groups: zero opens the search, and a code that finds no
    // active group stays typed with an empty name. After a choice in the search window the focus
    // goes to the button that opens the members.
    if (codigo <= 0) {
        TfrmPesq_Generica* p = PesqGenerica();
        p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
        p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Grupo"), QStringLiteral("E"), 250);
        const QString c = p->Pesquisa(QStringLiteral("Grupo"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                      QStringLiteral("select COD, NOME from PAC_GRUPO where ATIVO = 'S' order by COD, NOME"), false);
        if (c.isEmpty()) return;
        codigo = c.toLongLong();
        btnAdicionaParticipante->setFocus(Qt::OtherFocusReason);
    }
    const QVariant nome =
        dmConexao->SQLConexao.selectValue(QStringLiteral("select NOME from PAC_GRUPO where ATIVO = 'S' and COD = ?"), {codigo});
    edtCodGrupo->setText(QString::number(codigo));
    edtNomeGrupo->setText(nome.isValid() ? nome.toString().trimmed() : QString());
}

// Switches a yes/no cell of a member. The list of names follows the grid's columns, with an empty
// text for those that cannot be switched, and an index outside it also gives an empty text and is
// ignored. A null flag turns into S the first time and N the next. Columns 8 and 9 need a smoking
// practice ticked on the sheet.
void TfrmFichaAtivColetiva::AlternaMembro(int linha, int coluna)
{
    if (!cdsMembros->Active() || linha < 0 || linha >= cdsMembros->RecordCount()) return;
    const QStringList colunas{QStringLiteral("SELECIONADO"), QString(), QString(), QString(), QString(), QStringLiteral("AVALIACAO_ALTERADA"),
                              QString(), QString(), QStringLiteral("CESSOU_HABITO_FUMAR"), QStringLiteral("ABANDONOU_GRUPO_TABAGISMO")};
    const QString campo = colunas.value(coluna);
    if (campo.isEmpty() || (coluna >= 8 && !Tabagismo())) return;
    cdsMembros->SetRecNo(linha + 1);
    cdsMembros->Edit();
    cdsMembros->SetValue(campo, cdsMembros->Value(campo).toString() == kSim ? kNao : kSim);
    cdsMembros->Post();
}

void TfrmFichaAtivColetiva::EditaCelula(int linha, int coluna)
{
    // A cell that is still open is settled first, because its record is in edit state. The record
    // opened below stays in edit until SaiCelula posts or cancels it, which is what allows the
    // keystrokes to be undone.
    if (m_colunaCelula >= 0 && (linha != m_linhaCelula || coluna != m_colunaCelula)) SaiCelula();
    if (!cdsMembros->Active() || linha < 0 || linha >= cdsMembros->RecordCount()) return;
    m_colunaCelula = coluna;
    m_linhaCelula = linha;
    cdsMembros->SetRecNo(linha + 1);
    cdsMembros->Edit();
    const QRect r = grdMembros->visualRect(m_modeloMembros->index(linha, coluna));
    edtCelula->setGeometry(r.adjusted(-1, -1, 1, 1));
    // The pattern depends on the column: a weight takes two decimals, a height whole numbers only.
    edtCelula->setValidator(new QRegularExpressionValidator(
        QRegularExpression(coluna == 6 ? QStringLiteral("\\d{0,3}([.,]\\d{0,2})?") : QStringLiteral("\\d{0,3}")), edtCelula));
    const QVariant v = cdsMembros->Value(coluna == 6 ? QStringLiteral("PESO") : QStringLiteral("ALTURA"));
    // The Brazilian locale writes 72.5 as 72,5. Six significant digits hold any value the editor
    // accepts, the longest being three digits and two decimals, as in 123,45.
    edtCelula->setText(v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'g', 6));
    edtCelula->show();
    edtCelula->setFocus(Qt::OtherFocusReason);
}

// Leaving the cell editor: an empty or allowed value stays, another one is
// refused and the member's row goes back. The editor is hidden without
// moving the grid on (see hideCellEditor).
bool TfrmFichaAtivColetiva::SaiCelula()
{
    if (m_colunaCelula < 0) return true;
    // The open cell is forgotten before the editor is hidden: hiding it takes the focus away and
    // can raise editingFinished, which leads back here. The second call then finds no open cell
    // and returns true without posting or showing the message again.
    const int coluna = m_colunaCelula;
    m_colunaCelula = -1;
    m_linhaCelula = -1;
    const QString t = edtCelula->text().trimmed();
    DataBinding::hideCellEditor(edtCelula, grdMembros);
    if (cdsMembros->State() != TDataSetState::dsEdit) return true;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    const bool peso = coluna == 6;
    // Both limits are inclusive. A typed 0 is refused here, unlike in ValidaParticipante, where 0
    // stands for a value not given; to leave the value out the cell is emptied, and null is
    // stored.
    if (t.isEmpty() || (peso ? (v >= 0.5 && v <= 500) : (v >= 20 && v <= 250))) {
        cdsMembros->SetValue(peso ? QStringLiteral("PESO") : QStringLiteral("ALTURA"), t.isEmpty() ? QVariant() : QVariant(v));
        cdsMembros->Post();
        return true;
    }
    // Cancel takes back what textEdited wrote during the typing. The ticks and flags of the row
    // are safe from it, since AlternaMembro posts them on their own.
    cdsMembros->Cancel();
    TFuncaoGeral::Mensagem(peso ? kPesoMembro : kAlturaMembro);
    return false;
}

void TfrmFichaAtivColetiva::ConfirmaMembros()
{
    // A value refused in the open cell keeps the panel open to be typed again.
    if (!SaiCelula()) return;
    // Works in three passes: at least one member must be ticked, then the ticked members' values
    // must be in range, and only then are rows added. A refusal in either of the first two leaves
    // the participants unchanged and the panel open.
    const int fS = cdsMembros->FieldByName(QStringLiteral("SELECIONADO"))->Index();
    bool algum = false;
    for (int i = 0; i < cdsMembros->RecordCount(); ++i)
        if (cdsMembros->RowValue(i, fS).toString() == kSim) algum = true;
    if (!algum) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um membro do grupo"));
        return;
    }
    // A ticked member's weight or height out of range is not dropped with the
    // member: it is shown, in its cell, and nothing is imported.
    const int fP = cdsMembros->FieldByName(QStringLiteral("PESO"))->Index();
    const int fA = cdsMembros->FieldByName(QStringLiteral("ALTURA"))->Index();
    for (int i = 0; i < cdsMembros->RecordCount(); ++i) {
        if (cdsMembros->RowValue(i, fS).toString() != kSim) continue;
        const QVariant peso = cdsMembros->RowValue(i, fP);
        const QVariant altura = cdsMembros->RowValue(i, fA);
        const bool pesoFora = !peso.isNull() && peso.toDouble() != 0 && (peso.toDouble() < 0.5 || peso.toDouble() > 500);
        const bool alturaFora = !altura.isNull() && altura.toDouble() != 0 && (altura.toDouble() < 20 || altura.toDouble() > 250);
        if (!pesoFora && !alturaFora) continue;
        TFuncaoGeral::Mensagem(pesoFora ? kPesoMembro : kAlturaMembro);
        grdMembros->setFocus(Qt::OtherFocusReason);
        // Points at the weight if both values are out of range. The change of current cell also
        // opens the editor there, through the currentChanged handler.
        grdMembros->setCurrentIndex(m_modeloMembros->index(i, pesoFora ? 6 : 7));
        return;
    }
    for (int i = 1; i <= cdsMembros->RecordCount(); ++i) {
        cdsMembros->SetRecNo(i);
        if (cdsMembros->Value(QStringLiteral("SELECIONADO")).toString() != kSim) continue;
        const qint64 codigo = cdsMembros->Value(QStringLiteral("COD_PACIENTE")).toLongLong();
        const QVariant peso = cdsMembros->Value(QStringLiteral("PESO"));
        const QVariant altura = cdsMembros->Value(QStringLiteral("ALTURA"));
        // A member already in the participants list is passed over without a message and the
        // others are still added, so importing a group again adds just the missing ones.
        if (!ValidaParticipante(codigo, peso.toDouble(), altura.toDouble()).isEmpty()) continue;
        incluiParticipante(codigo, cdsMembros->Value(QStringLiteral("AVALIACAO_ALTERADA")).toString(),
                           peso.toDouble() > 0 ? peso : QVariant(), altura.toDouble() > 0 ? altura : QVariant(),
                           cdsMembros->Value(QStringLiteral("CESSOU_HABITO_FUMAR")).toString(),
                           cdsMembros->Value(QStringLiteral("ABANDONOU_GRUPO_TABAGISMO")).toString());
    }
    FechaMembros();
}

void TfrmFichaAtivColetiva::FechaMembros()
{
    // The open cell is forgotten first, so that the loss of focus does not make SaiCelula check a
    // value that is being thrown away. Both ways out, confirming and cancelling, end here, and the
    // tabs become usable again.
    m_colunaCelula = -1;
    m_linhaCelula = -1;
    DataBinding::hideCellEditor(edtCelula, grdMembros);
    pgcFicha->setEnabled(true);
    pnlMembros->hide();
    cdsMembros->Close();
}

void TfrmFichaAtivColetiva::ExcluiParticipante()
{
    if (!cdsParticipantes->Active() || cdsParticipantes->IsEmpty()) return;
    if (cdsParticipantes->State() != TDataSetState::dsBrowse) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), S("Não é possível excluir, pois o cadastro do participante está em edição"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, S("Confirmação"), S("Confirma a exclusão do participante ? "), mbYes | mbNo, mbNo) != mbYes)
        return;
    // Deletes the record selected in the grid. The row leaves the database when the sheet is
    // saved, so the header is put into edit to make the removal part of that change.
    EditaSeNecessario();
    cdsParticipantes->Delete();
}

// ---------------------------------------------------------------- search

// The unit's activities with a responsible professional and participants,
// these as one text (the unit's code is the parameter).
QString TfrmFichaAtivColetiva::SqlPesquisa()
{
    // The inner join on the responsible professional and the exists test leave out sheets that
    // lack one or the other. The participants come as one text such as 12-NAME, 15-NAME, cut at
    // 2000 characters; Firebird's list gives a blob, and the cast turns it into a plain text
    // column for the grid.
    return QStringLiteral("select a.COD, a.DT_ATIVIDADE, r.COD_PROFISSIONAL || ' - ' || f.NOME as PROF_RESP, cast(substring((select "
                       "list(pa.COD_PACIENTE || '-' || trim(pc.NOME_PACIENTES), ', ') from ATIV_COLETIVA_PARTICIPANTE pa join PACIENTES pc "
                       "on pc.CODI_PACIENTES = pa.COD_PACIENTE where pa.COD_ATIV_COLETIVA = a.COD) from 1 for 2000) as varchar(2000)) as "
                       "PARTICIPANTES from ATIV_COLETIVA a join ATIV_COLETIVA_PROFISSIONAL r on r.COD_ATIV_COLETIVA = a.COD and "
                       "upper(r.RESP_ATIV_COLETIVA) = 'S' join FUNCIONARIOS f on f.COD = r.COD_PROFISSIONAL where a.COD_UNIDADE = ? and "
                       "exists (select 1 from ATIV_COLETIVA_PARTICIPANTE x where x.COD_ATIV_COLETIVA = a.COD) order by a.DT_ATIVIDADE, "
                       "a.COD");
}

QString TfrmFichaAtivColetiva::ExecutaPesquisaFichas()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DT_ATIVIDADE"), QStringLiteral("Dt. Atividade"), QStringLiteral("D"), 60);
    p->AdicionaColuna(QStringLiteral("PROF_RESP"), QStringLiteral("Profissional Resp."), QStringLiteral("E"), 120);
    p->AdicionaColuna(QStringLiteral("PARTICIPANTES"), QStringLiteral("Participantes"), QStringLiteral("E"), 280);
    p->Parametros = {dmConexao->CodigoUnidade.toInt()};
    return p->Pesquisa(
        QStringLiteral("Atividade Coletiva"), QStringLiteral("COD"), QStringLiteral("PARTICIPANTES"),
        SqlPesquisa(),
        false);
}

// ---------------------------------------------------------------- check and save

// One information box of the lines, without a heading.
void TfrmFichaAtivColetiva::MostraErros(const TListaErrosFicha& erros)
{
    // An error without a field leaves the focus where it is. Two errors are shown as two lines of
    // one box, each starting with a dash, in the order in which ValidaFicha added them.
    if (QWidget* campo = erros.PrimeiroCampo()) FocaSeNenhumAtivo(this, campo, erros.PrimeiraAba());
    QStringList linhas;
    for (const QString& m : erros.Mensagens()) linhas << QStringLiteral("- ") + m;
    TFuncaoGeral::Mensagem(linhas.join(QStringLiteral("\r\n")));
}

// Collects the errors instead of stopping at the first, each with its field and its tab. The order
// of the checks is the order of the message, and MostraErros takes the user to the first field.
void TfrmFichaAtivColetiva::ValidaFicha(TListaErrosFicha& erros)
{
    RegrasFichaEsus::TTextosData t;
    t.vazia = QStringLiteral("Informe a data da atividade");
    t.posterior = S("A data da atividade não pode ser posterior a data de hoje");
    t.anteriorNovaInicio = S("Data da ficha não pode ser anterior a ");
    t.anteriorNovaFim = QStringLiteral(" dias da data atual ");
    t.anteriorSalvaInicio = S("Data da ficha não pode ser a ");
    t.anteriorSalvaFim = S(" dias do lançamento ");
    QDateTime insercao;
    if (cdsFicha->State() != TDataSetState::dsInsert && cdsFicha->UpdateStatus() != TUpdateStatus::usInserted) {
        // The date of a stored sheet is judged against the moment it was inserted, read from the
        // database if the dataset does not have it. For a new sheet the value stays invalid, and
        // the rule is applied without it.
        insercao = cdsFicha->FieldByName(QStringLiteral("SYS_DTT_INS"))->AsDateTime();
        if (!insercao.isValid())
            insercao = dmConexao->SQLConexao
                           .selectValue(QStringLiteral("select SYS_DTT_INS from ATIV_COLETIVA where COD = ?"), {cdsFicha->Value(QStringLiteral("COD"))})
                           .toDateTime();
    }
    // 1.
    const QString erroData = RegrasFichaEsus::ErroDataFicha(CampoData(QStringLiteral("DT_ATIVIDADE")), insercao,
                                                            TFuncaoGeral::DataHoraServidor(), RegrasFichaEsus::DiasRetroativos(), t);
    if (!erroData.isEmpty()) erros.Adiciona(erroData, dbedtDataFicha, tabIdentificacao);
    // 2. 3.
    if (CampoTexto(QStringLiteral("TURNO")).isEmpty()) erros.Adiciona(S("Informe o turno de realização da atividade"), dbrgTurno, tabIdentificacao);
    if (CampoTexto(QStringLiteral("LOCAL_INEP")).isEmpty()
        && (CampoTexto(QStringLiteral("PROGRAMA_SAUDE")) == kSim || CampoTexto(QStringLiteral("PROGRAMA_EDUCACAO")) == kSim))
        erros.Adiciona(S("Informe o número INEP"), dbrgTipoLocal, tabIdentificacao);
    // 4.
    auto algum = [this](TLista l) {
        for (int r = 0; r < grdListas[l]->rowCount(); ++r)
            if (grdListas[l]->item(r, 0)->checkState() == Qt::Checked) return true;
        return false;
    };
    // An empty type converts to 0. The chain reports the first missing list only: type 5 needs the
    // target public and then the health themes, and type 6 the target public and then the
    // practices. For type 5 the practices may stay empty.
    const int tipo = CampoTexto(QStringLiteral("COD_TIPO_ATIV_COLETIVA")).toInt();
    if (tipo == 0) erros.Adiciona(QStringLiteral("Informar a atividade"), dbrgAtividade, tabIdentificacao);
    else if (tipo <= 3 && !algum(ltTemasReuniao))
        erros.Adiciona(S("Informar os temas para reunião"), grdListas[ltTemasReuniao], tabIdentificacao);
    else if (tipo >= 4 && !algum(ltPublicoAlvo))
        erros.Adiciona(S("Informar o público alvo"), grdListas[ltPublicoAlvo], tabIdentificacao);
    else if ((tipo == 4 || tipo == 5 || tipo == 7) && !algum(ltTemasSaude))
        erros.Adiciona(S("Informar os Temas para Saúde"), grdListas[ltTemasSaude], tabIdentificacao);
    else if (tipo == 6 && !algum(ltPraticas))
        erros.Adiciona(S("Informar as Práticas em Saúde"), grdListas[ltPraticas], tabIdentificacao);
    // 5.
    if (Marcado(ltTemasSaude, 18) && CampoTexto(QStringLiteral("PROGRAMA_SAUDE")) != kSim
        && CampoTexto(QStringLiteral("PROGRAMA_EDUCACAO")) != kSim)
        erros.Adiciona(S("Informar o Programa de saúde na escola"), dbchkSaude, tabIdentificacao);
    // 6.
    cdsProfissionais->CheckBrowseMode();
    // Both child lists leave any open edit before they are read, so the counts and the search for
    // the responsible professional work on settled rows.
    cdsParticipantes->CheckBrowseMode();
    const int fR = cdsProfissionais->FieldByName(QStringLiteral("RESP_ATIV_COLETIVA"))->Index();
    bool responsavel = false;
    for (int i = 0; i < cdsProfissionais->RecordCount(); ++i)
        if (cdsProfissionais->RowValue(i, fR).toString().trimmed().toUpper() == kSim) responsavel = true;
    if (cdsProfissionais->IsEmpty())
        erros.Adiciona(QStringLiteral("Informar o(s) profissional(is) da atividade"), grdProfissionais, tabParticipantes);
    else if (!responsavel)
        erros.Adiciona(S("Informar o profissional responsável"), grdProfissionais, tabParticipantes);
    else if (Regras21()) {
        const int fC = cdsProfissionais->FieldByName(QStringLiteral("CBO"))->Index();
        const int fN = cdsProfissionais->FieldByName(QStringLiteral("VIEW_NOME"))->Index();
        // Stops at the first professional whose CBO the sheet does not accept, so the message
        // carries one such line at a time.
        for (int i = 0; i < cdsProfissionais->RecordCount(); ++i) {
            const QString cbo = cdsProfissionais->RowValue(i, fC).toString().trimmed();
            if (dmConexao->fVerificaCBOPermitidoFichaEsus(cbo, FichaEsus())) continue;
            erros.Adiciona(QStringLiteral("O CBO ") + cbo + QStringLiteral(" do profissional ") + cdsProfissionais->RowValue(i, fN).toString().trimmed()
                               + S(" é inválido na ficha de atividade coletiva"),
                           grdProfissionais, tabParticipantes);
            break;
        }
    }
    // 7. 8.
    if (tipo == 5 && (Marcado(ltPraticas, 2) || Marcado(ltPraticas, 9))) erros.Adiciona(kGrupoAtendimento, grdListas[ltPraticas], tabIdentificacao);
    // Types 5 and 6 cannot be saved without participants; for the other types the list may stay
    // empty.
    if ((tipo == 5 || tipo == 6) && cdsParticipantes->IsEmpty())
        erros.Adiciona(S("Informar o(s) participante(s) da atividade (*Obrigatório para atividades de \"Atendimento em Grupo\" e "
                         "\"Avaliação/Procedimento Coletivo\")"),
                       grdParticipantes, tabParticipantes);
}

// The place kind keeps its column only.
void TfrmFichaAtivColetiva::AntesDePostar(bool novo)
{
    Q_UNUSED(novo);
    // Without this, a sheet changed from unit to INEP would keep both columns, and the select,
    // which tests the unit first, would show it as a unit again. An empty kind goes to the last
    // branch and keeps the unit column. Columns that are already null are not touched.
    const QString tipo = CampoTexto(QStringLiteral("VIEW_TIPO_LOCAL"));
    QStringList vazias;
    if (tipo == QLatin1String("LOCAL_INEP")) vazias = {QStringLiteral("LOCAL_OUTRA_LOCALIDADE"), QStringLiteral("LOCAL_COD_UNIDADE")};
    else if (tipo == QLatin1String("LOCAL_OUTRA_LOCALIDADE")) vazias = {QStringLiteral("LOCAL_COD_UNIDADE"), QStringLiteral("LOCAL_INEP")};
    else vazias = {QStringLiteral("LOCAL_OUTRA_LOCALIDADE"), QStringLiteral("LOCAL_INEP")};
    for (const QString& c : vazias)
        if (!cdsFicha->FieldByName(c)->IsNull()) cdsFicha->FieldByName(c)->Clear();
    if (CampoTexto(QStringLiteral("COD_UNIDADE")).isEmpty()) cdsFicha->SetValue(QStringLiteral("COD_UNIDADE"), dmConexao->CodigoUnidade.toInt());
}

void TfrmFichaAtivColetiva::GravaAuditoria(bool novo)
{
    TfrmFichaEsus::GravaAuditoria(novo);
    // Each changed professional and participant row: its user of insertion
    // or of change.
    for (TClientDataSet* ds : {cdsProfissionais, cdsParticipantes}) {
        // The status is read before Edit and decides the column: an inserted row gets the user of
        // insertion, a modified one the user of change, and the rest are passed over. The stamps
        // are part of the pending changes and reach the database with Aplica. The current record
        // is restored at the end.
        if (ds->IsEmpty()) continue;
        const int atual = ds->RecNo();
        for (int i = 1; i <= ds->RecordCount(); ++i) {
            ds->SetRecNo(i);
            const TUpdateStatus st = ds->UpdateStatus();
            if (st != TUpdateStatus::usInserted && st != TUpdateStatus::usModified) continue;
            ds->Edit();
            ds->SetValue(st == TUpdateStatus::usInserted ? QStringLiteral("SYS_USR_INS") : QStringLiteral("SYS_USR_ALT"), dmConexao->NomeUsuario);
            ds->Post();
        }
        ds->SetRecNo(atual);
    }
}

QList<QPair<TClientDataSet*, QString>> TfrmFichaAtivColetiva::ListasFilhas() const
{
    // The child datasets with the column that links them to the sheet. The four tick lists are not
    // here because they are widgets, not datasets; Aplica handles them itself.
    return {{cdsProfissionais, QStringLiteral("COD_ATIV_COLETIVA")}, {cdsParticipantes, QStringLiteral("COD_ATIV_COLETIVA")}};
}

// The sheet, its professionals and participants and one relation row a
// tick: one transaction.
void TfrmFichaAtivColetiva::Aplica()
{
    QList<TClientDataSet*> listas{cdsFicha, cdsProfissionais, cdsParticipantes};
    // Settles any open edit, so that the pending changes are complete before the transaction
    // starts.
    for (TClientDataSet* ds : listas) ds->CheckBrowseMode();
    const qint64 codigo = cdsFicha->Value(QStringLiteral("COD")).toLongLong();
    auto tr = dmConexao->SQLConexao.startTransaction();
    TPendingApply aplicacao;
    try {
        // The ticks are rewritten whole: the old relation rows are deleted, the datasets applied,
        // and a row is inserted for each tick. The inserts come after Apply because a new sheet's
        // own record has to exist before rows refer to it. For a new sheet the deletes find
        // nothing.
        for (const char* t : {"ATIV_COLETIVA_PRATICAS", "ATIV_COLETIVA_PUBLICO_ALVO", "ATIV_COLETIVA_TEMA_REUNIAO"})
            tr->execute(QStringLiteral("delete from %1 where COD_ATIV_COLETIVA = ?").arg(QLatin1String(t)), {codigo});
        aplicacao.Apply(*tr, listas);
        for (int i = 0; i < 4; ++i)
            for (int r = 0; r < grdListas[i]->rowCount(); ++r) {
                const QTableWidgetItem* item = grdListas[i]->item(r, 0);
                if (item->checkState() != Qt::Checked) continue;
                tr->execute(QStringLiteral("insert into %1 (COD_ATIV_COLETIVA, %2, SYS_USR_INS) values (?, ?, ?)")
                                .arg(QLatin1String(kRelacoes[i].tabela), QLatin1String(kRelacoes[i].coluna)),
                            {codigo, item->data(Qt::UserRole).toLongLong(), dmConexao->NomeUsuario});
            }
        // The datasets drop their pending changes after the database has committed. If anything
        // fails before that, this step is not reached and the changes are still there to be saved
        // again.
        tr->commit();
        aplicacao.Commit();
    } catch (...) {
        try {
            // The inner try keeps a failing rollback from replacing the error that caused it; the
            // throw below passes the first error on to the caller.
            if (tr->isActive()) tr->rollback();
        } catch (...) {
        }
        throw;
    }
}
