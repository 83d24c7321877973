// The triage window: layout, opening, the FAA list and its moves, the
// patient, the vital signs, the doctor and the nurse, the character.
#include "UTriagem.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaFaa.h"
#include "UPesquisaMedicoUnidade.h"
#include "UPesquisaPacientes.h"
#include "URecepcaoRegras.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmTriagem);

namespace {

// A field for showing data: read-only, and out of the reach of Tab and mouse click, so the user
// cannot put the cursor in it. Its text comes from a binding or from the code.
QLineEdit* exibicao(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Without a focus policy, a click on the button leaves the focus in the field beside it, so the
// click itself does not set off that field's exit check.
QToolButton* botaoPesquisa(QWidget* parent, const char* nome, const QString& dica)
{
    auto* b = botao<QToolButton>(parent, nome, QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(dica);
    return b;
}

QHBoxLayout* linha(std::initializer_list<QWidget*> ws)
{
    auto* h = new QHBoxLayout;
    for (QWidget* w : ws) h->addWidget(w);
    return h;
}

// Ends with a space and has no where clause, because cdsTriagemBeforeOpen appends the conditions.
// A column read through valor() has to be listed here: for a missing one valor() gives an empty
// string and no error.
const char* const SqlLista =
    "select DATA, COD, UNID, MED, SATURACAO, PAC, MOT, PRESSAO1, PRESSAO2, PESO, TEMP, HGT, ALTURA, COMP, AGENDA, "
    "AGENDA_ODONTO, USU, SIT, ENFERM, OBSV_TRIAGEM, NOME_ACOMPANHANTE, CINTURA, PRANDIAL, CARATER_COD, TRIAGEM_INIC, "
    "TRIAGEM_TERM, MED_CBO, ENFERM_CBO, FINALIZADO from ATENDNOVO ";

} // namespace

// ---------------------------------------------------------------- creation

TfrmTriagem::TfrmTriagem(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmTriagem"));
    setWindowTitle(QStringLiteral("Triagem de Pacientes"));
    cdsTriagem = new TClientDataSet(this, QStringLiteral("cdsTriagem"));
    cdsTriagem->setObjectName(QStringLiteral("cdsTriagem"));
    cdsProced = new TClientDataSet(this, QStringLiteral("cdsProced"));
    cdsProced->setObjectName(QStringLiteral("cdsProced"));
    for (TClientDataSet* ds : {cdsTriagem, cdsProced}) ds->SetConnection(Conexao());
    // Names the table each dataset writes to. The query of cdsProced also joins PROCEDNOVO, which
    // is read for the description alone.
    cdsTriagem->UpdateTableName = QStringLiteral("ATENDNOVO");
    cdsProced->UpdateTableName = QStringLiteral("ATPROCEDNOVO");
    // montaTela creates the widgets that conecta binds and listens to, so the order matters. The
    // list is not opened here: FormShow does that.
    montaTela();
    conecta();
}

TfrmTriagem::~TfrmTriagem() = default;

QString TfrmTriagem::SqlListaTriagem() { return QString::fromLatin1(SqlLista); }

// Creates the widgets and places them in layouts. Qt's default Tab path follows the order of
// creation, so moving a creation line also moves the field in the Tab path.
void TfrmTriagem::montaTela()
{
    // FAA and patient
    edtNroFAA = componente<QLineEdit>(this, "edtNroFAA");
    edtNroFAA->setMaximumWidth(110);
    spbtnPesqFAA = botaoPesquisa(this, "spbtnPesqFAA", QStringLiteral("[F2]-Pesquisa FAA"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    dbedtData = componente<TDBDateEdit>(this, "dbedtData");
    dbedtCodUnid = exibicao(this, "dbedtCodUnid");
    dbedtCodUnid->setMaximumWidth(50);
    edtNomeUnid = exibicao(this, "edtNomeUnid");
    dbedtCodPac = exibicao(this, "dbedtCodPac");
    dbedtCodPac->setMaximumWidth(90);
    spbtnPesqPac = botaoPesquisa(this, "spbtnPesqPac", QStringLiteral("[F2]-Pesquisa de Pacientes"));
    edtNomePac = exibicao(this, "edtNomePac");
    edtFone = exibicao(this, "edtFone");
    edtNascimento = exibicao(this, "edtNascimento");
    edtIdade = exibicao(this, "edtIdade");
    edtSexo = exibicao(this, "edtSexo");
    // Shown beside the birth date, under its caption.
    edtIdade->setAccessibleName(QStringLiteral("Idade"));
    edtSexo->setAccessibleName(QStringLiteral("Sexo"));
    dbedtAcompanhante = componente<QLineEdit>(this, "dbedtAcompanhante");
    dbedtAcompanhante->setMaxLength(100);

    // vital signs
    auto* gbxSinais = new QGroupBox(QStringLiteral(" Triagem "), this);
    gbxSinais->setObjectName(QStringLiteral("gbxSinais"));
    const auto sinal = [gbxSinais](const char* nome, const QString& dica) {
        auto* e = componente<QLineEdit>(gbxSinais, nome);
        e->setToolTip(dica);
        e->setMaximumWidth(70);
        return e;
    };
    dbedtPressao1 = sinal("dbedtPressao1", QStringLiteral("Pressão Sistólica (mmHg)"));
    dbedtPressao2 = sinal("dbedtPressao2", QStringLiteral("Pressão Diastólica (mmHg)"));
    dbedtPeso = sinal("dbedtPeso", QStringLiteral("Peso em Kilos"));
    edtIMC = exibicao(gbxSinais, "edtIMC");
    edtIMC->setToolTip(QStringLiteral("Índice de Massa Corporal"));
    edtIMC->setMaximumWidth(70);
    dbedtAltura = sinal("dbedtAltura", QStringLiteral("Altura em Metros"));
    dbedtHgt = sinal("dbedtHgt", QStringLiteral("Hemoglicoteste"));
    dbedtTemp = sinal("dbedtTemp", QStringLiteral("Temperatura em Graus Celsius"));
    dbedtCintura = sinal("dbedtCintura", QStringLiteral("Cintura em Centímetros"));
    dbedtPrandial = sinal("dbedtPrandial", QStringLiteral("Frequência Cardíaca"));
    dbedtSaturacao = sinal("dbedtSaturacao", QStringLiteral("Saturação de Oxigênio"));
    btnGrafico = botao<QPushButton>(gbxSinais, "btnGrafico", QStringLiteral("Gráfico"));
    btnPressao = botao<QPushButton>(gbxSinais, "btnPressao", QStringLiteral("Pressão"));
    {
        auto* g = new QGridLayout(gbxSinais);
        // A pair takes two grid columns, caption and field: col 4 uses columns 8 and 9, which
        // leaves column 10 for the two buttons below.
        const auto par = [&](int lin, int col, const QString& t, QWidget* w) {
            g->addWidget(rotulo(t, w, gbxSinais), lin, col * 2);
            g->addWidget(w, lin, col * 2 + 1);
        };
        par(0, 0, QStringLiteral("Pressão Sistól..:"), dbedtPressao1);
        par(0, 1, QStringLiteral("Pressão Diastól.:"), dbedtPressao2);
        par(0, 2, QStringLiteral("Peso(Kg):"), dbedtPeso);
        par(0, 3, QStringLiteral("IMC:"), edtIMC);
        par(0, 4, QStringLiteral("Altura(Mt):"), dbedtAltura);
        par(1, 0, QStringLiteral("HGT:"), dbedtHgt);
        par(1, 1, QStringLiteral("Temp(ºC).:"), dbedtTemp);
        par(1, 2, QStringLiteral("Cintura(cm):"), dbedtCintura);
        par(1, 3, QStringLiteral("Freq.Card:"), dbedtPrandial);
        par(1, 4, QStringLiteral("Satur(%):"), dbedtSaturacao);
        g->addWidget(btnGrafico, 0, 10);
        g->addWidget(btnPressao, 1, 10);
    }

    // professionals, character, times
    dbedtCodMedico = componente<QLineEdit>(this, "dbedtCodMedico");
    dbedtCodMedico->setMaximumWidth(80);
    SpeedButton1 = botaoPesquisa(this, "SpeedButton1", QStringLiteral("[F2]-Pesquisa Profissional (Consulta)"));
    edtNomeMedico = exibicao(this, "edtNomeMedico");
    dbedtMedCBO = exibicao(this, "dbedtMedCBO");
    dbedtMedCBO->setMaximumWidth(70);
    dbedtMedCBO->setAccessibleName(QStringLiteral("CBO do médico"));
    dbedtCodEnferm = componente<QLineEdit>(this, "dbedtCodEnferm");
    dbedtCodEnferm->setMaximumWidth(80);
    SpeedButton2 = botaoPesquisa(this, "SpeedButton2", QStringLiteral("[F2]-Pesquisa Profissional (Enfermagem)"));
    edtNomeEnferm = exibicao(this, "edtNomeEnferm");
    dbedtEnfCBO = exibicao(this, "dbedtEnfCBO");
    dbedtEnfCBO->setMaximumWidth(70);
    dbedtEnfCBO->setAccessibleName(QStringLiteral("CBO da enfermagem"));
    cboxCarater = componente<QComboBox>(this, "cboxCarater");
    medtInicio = componente<QLineEdit>(this, "medtInicio");
    medtTermino = componente<QLineEdit>(this, "medtTermino");
    for (QLineEdit* e : {medtInicio, medtTermino}) {
        // The separators of the mask stay in text() even when no digit was typed; leHorario
        // therefore looks for digits to tell an empty time.
        e->setInputMask(QStringLiteral("99/99/9999 99:99:99;_"));
        e->setMaximumWidth(150);
    }
    dbmemObsTriagem = componente<QPlainTextEdit>(this, "dbmemObsTriagem");
    // Without this, Tab would insert a tab character in the memo instead of moving to the next
    // field.
    dbmemObsTriagem->setTabChangesFocus(true);
    dbmemObsTriagem->setMaximumHeight(70);
    MemoObsPac = componente<QPlainTextEdit>(this, "MemoObsPac");
    MemoObsPac->setTabChangesFocus(true);
    MemoObsPac->setMaximumHeight(70);

    // procedure entry
    auto* gbxProced = new QGroupBox(QStringLiteral(" Procedimentos "), this);
    gbxProced->setObjectName(QStringLiteral("gbxProced"));
    const auto codigo = [gbxProced](const char* nome, int largura) {
        auto* e = componente<QLineEdit>(gbxProced, nome);
        e->setMaximumWidth(largura);
        return e;
    };
    edtCodServ = codigo("edtCodServ", 80);
    spbtnPesqProf = botaoPesquisa(gbxProced, "spbtnPesqProf", QStringLiteral("[F2]-Pesquisa Servidor"));
    edtNomeServ = exibicao(gbxProced, "edtNomeServ");
    edtCodCBO = codigo("edtCodCBO", 80);
    spbtnPesqCBO = botaoPesquisa(gbxProced, "spbtnPesqCBO", QStringLiteral("[F2]-Pesquisa CBO"));
    edtDescCBO = exibicao(gbxProced, "edtDescCBO");
    edtCodProced = codigo("edtCodProced", 100);
    edtCodProced->setMaxLength(10);
    spbtnPesqProced = botaoPesquisa(gbxProced, "spbtnPesqProced", QStringLiteral("[F2]-Pesquisa Procedimento"));
    edtNomeProced = exibicao(gbxProced, "edtNomeProced");
    edtCodServico = codigo("edtCodServico", 60);
    edtCodServico->setMaxLength(4);
    spbtnPesqServico = botaoPesquisa(gbxProced, "spbtnPesqServico", QStringLiteral("[F2]-Pesquisa Serviço"));
    edtDescServico = exibicao(gbxProced, "edtDescServico");
    edtCodClassificacao = codigo("edtCodClassificacao", 60);
    edtCodClassificacao->setMaxLength(4);
    spbtnPesqClassificacao =
        botaoPesquisa(gbxProced, "spbtnPesqClassificacao", QStringLiteral("[F2]-Pesquisa Classificação"));
    edtDescClassificacao = exibicao(gbxProced, "edtDescClassificacao");
    edtCodCID = codigo("edtCodCID", 60);
    edtCodCID->setMaxLength(4);
    spbtnPesqCID2 = botaoPesquisa(gbxProced, "spbtnPesqCID2", QStringLiteral("[F2]-Pesquisa CID"));
    edtDescCID = exibicao(gbxProced, "edtDescCID");
    btnMais = botao<QPushButton>(gbxProced, "btnMais", QStringLiteral("Item &+"));
    btnMais->setToolTip(QStringLiteral("Incluir procedimento"));
    btnMenos = botao<QPushButton>(gbxProced, "btnMenos", QStringLiteral("Item &-"));
    btnMenos->setToolTip(QStringLiteral("Excluir procedimento"));
    dbgrdProced = componente<QTableView>(gbxProced, "dbgrdProced");
    dbgrdProced->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdProced->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdProced->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdProced->horizontalHeader()->setStretchLastSection(true);
    dbgrdProced->verticalHeader()->hide();
    dsProced = new TDataSetModel(cdsProced, dbgrdProced);
    dsProced->SetColumns({QStringLiteral("FUNC"), QStringLiteral("CODCBO"), QStringLiteral("CID10"),
                          QStringLiteral("CODPROCED"), QStringLiteral("NOME")},
                         {QStringLiteral("Profiss."), QStringLiteral("CBO"), QStringLiteral("CID10"),
                          QStringLiteral("Procedimento"), QStringLiteral("Descrição")});
    dbgrdProced->setModel(dsProced);
    edtNomeProcedGrade = exibicao(gbxProced, "edtNomeProcedGrade");
    {
        auto* g = new QGridLayout(gbxProced);
        g->addWidget(rotulo(QStringLiteral("Servidor:"), edtCodServ, gbxProced), 0, 0);
        g->addLayout(linha({edtCodServ, spbtnPesqProf, edtNomeServ}), 0, 1);
        g->addWidget(rotulo(QStringLiteral("CBO:"), edtCodCBO, gbxProced), 0, 2);
        g->addLayout(linha({edtCodCBO, spbtnPesqCBO, edtDescCBO}), 0, 3);
        g->addWidget(rotulo(QStringLiteral("Procedimento:"), edtCodProced, gbxProced), 1, 0);
        g->addLayout(linha({edtCodProced, spbtnPesqProced, edtNomeProced}), 1, 1, 1, 3);
        g->addWidget(rotulo(QStringLiteral("Serviço:"), edtCodServico, gbxProced), 2, 0);
        g->addLayout(linha({edtCodServico, spbtnPesqServico, edtDescServico}), 2, 1);
        g->addWidget(rotulo(QStringLiteral("Classificação:"), edtCodClassificacao, gbxProced), 2, 2);
        g->addLayout(linha({edtCodClassificacao, spbtnPesqClassificacao, edtDescClassificacao}), 2, 3);
        g->addWidget(rotulo(QStringLiteral("CID:"), edtCodCID, gbxProced), 3, 0);
        g->addLayout(linha({edtCodCID, spbtnPesqCID2, edtDescCID, btnMais, btnMenos}), 3, 1, 1, 3);
        g->addWidget(dbgrdProced, 4, 0, 1, 4);
        g->addWidget(edtNomeProcedGrade, 5, 0, 1, 4);
    }

    // buttons
    btnImprimirFAA = botao<QPushButton>(this, "btnImprimirFAA", QStringLiteral("Imp. FAA"));
    btnImprimirI = botao<QPushButton>(this, "btnImprimirI", QStringLiteral("Modelo I"));
    btnImprimirII = botao<QPushButton>(this, "btnImprimirII", QStringLiteral("Modelo II"));
    ppmModeloII = new QMenu(btnImprimirII);
    ppmModeloII->setObjectName(QStringLiteral("ppmModeloII"));
    btnFinalizar = botao<QPushButton>(this, "btnFinalizar", QStringLiteral("Gravar e finalizar atendimento"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    // layout
    auto* principal = new QVBoxLayout(this);
    auto* topo = linha({rotulo(QStringLiteral("Nro FAA:"), edtNroFAA, this), edtNroFAA, spbtnPesqFAA, btnFirst, btnPrior,
                        btnNext, btnLast, rotulo(QStringLiteral("Data: "), dbedtData, this), dbedtData,
                        rotulo(QStringLiteral("Unidade: "), dbedtCodUnid, this), dbedtCodUnid, edtNomeUnid});
    principal->addLayout(topo);
    auto* gp = new QGridLayout;
    gp->addWidget(rotulo(QStringLiteral("Paciente:"), dbedtCodPac, this), 0, 0);
    gp->addLayout(linha({dbedtCodPac, spbtnPesqPac, edtNomePac}), 0, 1, 1, 3);
    gp->addWidget(rotulo(QStringLiteral("Fone:"), edtFone, this), 1, 0);
    gp->addLayout(linha({edtFone, rotulo(QStringLiteral("Nascimento:"), edtNascimento, this), edtNascimento, edtIdade,
                         edtSexo}),
                  1, 1, 1, 3);
    gp->addWidget(rotulo(QStringLiteral("Acomp.:"), dbedtAcompanhante, this), 2, 0);
    gp->addWidget(dbedtAcompanhante, 2, 1, 1, 3);
    gp->addWidget(rotulo(QStringLiteral("Médico:"), dbedtCodMedico, this), 3, 0);
    gp->addLayout(linha({dbedtCodMedico, SpeedButton1, edtNomeMedico, dbedtMedCBO}), 3, 1);
    gp->addWidget(rotulo(QStringLiteral("Enfermagem:"), dbedtCodEnferm, this), 3, 2);
    gp->addLayout(linha({dbedtCodEnferm, SpeedButton2, edtNomeEnferm, dbedtEnfCBO}), 3, 3);
    gp->addWidget(rotulo(QStringLiteral("Carater:"), cboxCarater, this), 4, 0);
    gp->addLayout(linha({cboxCarater, rotulo(QStringLiteral("Início:"), medtInicio, this), medtInicio,
                         rotulo(QStringLiteral("Término:"), medtTermino, this), medtTermino}),
                  4, 1, 1, 3);
    principal->addLayout(gp);
    principal->addWidget(gbxSinais);
    auto* notas = new QHBoxLayout;
    auto* v1 = new QVBoxLayout;
    v1->addWidget(rotulo(QStringLiteral("Observações da Triagem"), dbmemObsTriagem, this));
    v1->addWidget(dbmemObsTriagem);
    auto* v2 = new QVBoxLayout;
    v2->addWidget(rotulo(QStringLiteral("Observações do Paciente"), MemoObsPac, this));
    v2->addWidget(MemoObsPac);
    notas->addLayout(v1);
    notas->addLayout(v2);
    principal->addLayout(notas);
    principal->addWidget(gbxProced, 1);
    auto* rodape = linhaDeBotoes({btnFinalizar, btnCancelar, btnGravar, btnFechar});
    rodape->insertWidget(0, btnImprimirFAA);
    rodape->insertWidget(1, btnImprimirI);
    rodape->insertWidget(2, btnImprimirII);
    principal->addLayout(rodape);
    resize(900, 700);
}

// Ties the widgets to the datasets and to the handlers. Both datasets are still closed at this
// point, so the handlers have to cope with a closed or empty dataset.
void TfrmTriagem::conecta()
{
    dbedtData->SetDataSource(cdsTriagem);
    dbedtData->SetDataField(QStringLiteral("DATA"));
    // The FAA's unit is shown, never typed (nor set by any other input).
    DataBinding::bindEdit(dbedtCodUnid, cdsTriagem, QStringLiteral("UNID"))->ReadOnly = true;
    dbedtCodUnid->setReadOnly(true);
    DataBinding::bindEdit(dbedtCodPac, cdsTriagem, QStringLiteral("PAC"));
    DataBinding::bindEdit(dbedtAcompanhante, cdsTriagem, QStringLiteral("NOME_ACOMPANHANTE"));
    DataBinding::bindEdit(dbedtPressao1, cdsTriagem, QStringLiteral("PRESSAO1"));
    DataBinding::bindEdit(dbedtPressao2, cdsTriagem, QStringLiteral("PRESSAO2"));
    DataBinding::bindEdit(dbedtPeso, cdsTriagem, QStringLiteral("PESO"));
    DataBinding::bindEdit(dbedtAltura, cdsTriagem, QStringLiteral("ALTURA"));
    DataBinding::bindEdit(dbedtHgt, cdsTriagem, QStringLiteral("HGT"));
    DataBinding::bindEdit(dbedtTemp, cdsTriagem, QStringLiteral("TEMP"));
    DataBinding::bindEdit(dbedtCintura, cdsTriagem, QStringLiteral("CINTURA"));
    DataBinding::bindEdit(dbedtPrandial, cdsTriagem, QStringLiteral("PRANDIAL"));
    DataBinding::bindEdit(dbedtSaturacao, cdsTriagem, QStringLiteral("SATURACAO"));
    DataBinding::bindEdit(dbedtCodMedico, cdsTriagem, QStringLiteral("MED"));
    DataBinding::bindEdit(dbedtMedCBO, cdsTriagem, QStringLiteral("MED_CBO"));
    DataBinding::bindEdit(dbedtCodEnferm, cdsTriagem, QStringLiteral("ENFERM"));
    DataBinding::bindEdit(dbedtEnfCBO, cdsTriagem, QStringLiteral("ENFERM_CBO"));
    DataBinding::bindMemo(dbmemObsTriagem, cdsTriagem, QStringLiteral("OBSV_TRIAGEM"));
    for (QLineEdit* e : {edtNroFAA, edtCodServ, edtCodProced, edtCodCID, edtCodServico, edtCodClassificacao})
        TFuncaoGeral::SomenteNumeros(e, true);
    for (QLineEdit* e : {dbedtCodMedico, dbedtCodEnferm, dbedtPressao1, dbedtPressao2, dbedtHgt, dbedtCintura,
                         dbedtPrandial})
        TFuncaoGeral::SomenteNumeros(e, true);
    // Turns the companion's name into capitals while it is typed. setText moves the cursor to the
    // end, so its position is put back, and does not emit textEdited, so the new text is written
    // to the field through its link.
    connect(dbedtAcompanhante, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int pos = dbedtAcompanhante->cursorPosition();
        dbedtAcompanhante->setText(t.toUpper());
        dbedtAcompanhante->setCursorPosition(pos);
        if (TFieldDataLink* l = DataBinding::linkOf(dbedtAcompanhante)) l->Write(t.toUpper());
    });

    // abreLista raises m_carregando while it opens the dataset and then calls
    // cdsTriagemAfterScroll itself, once the key and the masks are set.
    cdsTriagem->AfterScroll = [this](TClientDataSet&) {
        if (!m_carregando) cdsTriagemAfterScroll();
    };
    cdsTriagem->BeforePost = [this](TClientDataSet&) { cdsTriagemBeforePost(); };
    cdsTriagem->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction&, const TDeltaRecord& d, bool&) {
        dspTriagemBeforeUpdateRecord(ds, d);
    };
    cdsProced->AfterPost = [this](TClientDataSet&) { cdsProcedAfterPost(); };
    cdsProced->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        cdsProcedReconcileError(ds, e, k, d);
    };
    // Repeats the description of the current line below the grid; it is emptied when the FAA has
    // no procedures or the dataset is closed.
    cdsProced->AfterScroll = [this](TClientDataSet& ds) {
        const TField* f = ds.Active() ? ds.FindField(QStringLiteral("NOME")) : nullptr;
        edtNomeProcedGrade->setText(f && !ds.IsEmpty() ? f->AsString() : QString());
    };
    // Model rows count from 0 and records from 1, so a click on the first row (0) selects record
    // 1.
    connect(dbgrdProced, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (cdsProced->Active() && i.isValid()) cdsProced->SetRecNo(i.row() + 1);
    });

    // eventFilter is installed on these widgets alone: a field given an F2, enter or exit action
    // there has to be in this list too.
    for (QWidget* w : std::initializer_list<QWidget*>{
             edtNroFAA, dbedtCodPac, dbedtPeso, dbedtAltura, dbedtCodMedico, dbedtCodEnferm, medtInicio, medtTermino,
             MemoObsPac, edtCodServ, edtCodCBO, edtCodProced, edtCodServico, edtCodClassificacao, edtCodCID})
        w->installEventFilter(this);
    connect(edtCodServico, &QLineEdit::textEdited, this, &TfrmTriagem::edtCodServicoChange);
    // textEdited is emitted for typing and not for setText, so filling the times in mostraHorarios
    // neither sets the flag nor puts the FAA in edit.
    for (QLineEdit* e : {medtInicio, medtTermino})
        connect(e, &QLineEdit::textEdited, this, [this] {
            m_horariosEditados = true;
            editaFAA();
        });

    // Wraps each button's action so that an EAbort ends it quietly, with no message from here.
    // Other exceptions go on to the caller.
    const auto liga = [this](QAbstractButton* b, void (TfrmTriagem::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] {
            try {
                (this->*acao)();
            } catch (const EAbort&) {
            }
        });
    };
    liga(spbtnPesqFAA, &TfrmTriagem::spbtnPesqFAAClick);
    liga(btnFirst, &TfrmTriagem::btnFirstClick);
    liga(btnPrior, &TfrmTriagem::btnPriorClick);
    liga(btnNext, &TfrmTriagem::btnNextClick);
    liga(btnLast, &TfrmTriagem::btnLastClick);
    liga(spbtnPesqPac, &TfrmTriagem::spbtnPesqPacClick);
    liga(SpeedButton1, &TfrmTriagem::SpeedButton1Click);
    liga(SpeedButton2, &TfrmTriagem::SpeedButton2Click);
    liga(spbtnPesqProf, &TfrmTriagem::spbtnPesqProfClick);
    liga(spbtnPesqCBO, &TfrmTriagem::spbtnPesqCBOClick);
    liga(spbtnPesqProced, &TfrmTriagem::spbtnPesqProcedClick);
    liga(spbtnPesqServico, &TfrmTriagem::spbtnPesqServicoClick);
    liga(spbtnPesqClassificacao, &TfrmTriagem::spbtnPesqClassificacaoClick);
    liga(spbtnPesqCID2, &TfrmTriagem::spbtnPesqCID2Click);
    liga(btnMais, &TfrmTriagem::btnMaisClick);
    liga(btnMenos, &TfrmTriagem::btnMenosClick);
    liga(btnGravar, &TfrmTriagem::btnGravarClick);
    liga(btnFinalizar, &TfrmTriagem::btnFinalizarClick);
    liga(btnCancelar, &TfrmTriagem::btnCancelarClick);
    liga(btnImprimirFAA, &TfrmTriagem::btnImprimirFAAClick);
    liga(btnImprimirI, &TfrmTriagem::btnImprimirIClick);
    liga(btnImprimirII, &TfrmTriagem::btnImprimirIIClick);
    liga(btnGrafico, &TfrmTriagem::btnGraficoClick);
    liga(btnPressao, &TfrmTriagem::btnPressaoClick);
    liga(btnFechar, &TfrmTriagem::btnFecharClick);
    // activated is emitted when the user picks an item, not when the code selects one, so showing
    // an FAA does not put it in edit.
    connect(cboxCarater, QOverload<int>::of(&QComboBox::activated), this, [this] { cboxCaraterClick(); });
    connect(ppmModeloII, &QMenu::aboutToShow, this, &TfrmTriagem::ppmModeloIIPopup);
    btnImprimirII->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnImprimirII, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ppmModeloII->popup(btnImprimirII->mapToGlobal(p)); });
}

// Gives the watched fields their keys and their enter and exit actions. F2 and Enter in MemoObsPac
// are consumed with true; focus events run the action and still go on to the base class, because
// the widget itself needs them to show or drop its cursor.
bool TfrmTriagem::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Gives true for a disabled button as well, so F2 is used up and does not reach the field.
        const auto clica = [](QAbstractButton* b) {
            if (b->isEnabled()) b->click();
            return true;
        };
        if (k->key() == Qt::Key_F2) {
            if (em(watched, edtNroFAA)) return clica(spbtnPesqFAA);
            if (em(watched, dbedtCodPac)) return clica(spbtnPesqPac);
            if (em(watched, dbedtCodMedico)) return clica(SpeedButton1);
            if (em(watched, dbedtCodEnferm)) return clica(SpeedButton2);
            if (em(watched, edtCodServ)) return clica(spbtnPesqProf);
            if (em(watched, edtCodCBO)) return clica(spbtnPesqCBO);
            if (em(watched, edtCodProced)) return clica(spbtnPesqProced);
            if (em(watched, edtCodServico)) return clica(spbtnPesqServico);
            if (em(watched, edtCodClassificacao)) return clica(spbtnPesqClassificacao);
            if (em(watched, edtCodCID)) return clica(spbtnPesqCID2);
        }
        // Enter in the patient observation moves on to the procedure professional.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && em(watched, MemoObsPac)) {
            edtCodServ->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (t == QEvent::FocusIn) {
        try {
            if (em(watched, edtNroFAA)) edtNroFAAEnter();
            else if (em(watched, edtCodServ)) edtCodServEnter();
            else if (em(watched, edtCodCBO)) edtCodCBOEnter();
            else if (em(watched, edtCodProced)) edtCodProcedEnter();
            else if (em(watched, edtCodServico)) edtCodServicoEnter();
            else if (em(watched, edtCodClassificacao)) edtCodClassificacaoEnter();
        } catch (const EAbort&) {
        }
    } else if (t == QEvent::FocusOut && !m_saindo) {
        // A message of one exit moves the focus: the field it leaves is not checked again meanwhile.
        const QScopedValueRollback<bool> saindo(m_saindo, true);
        // saindo puts m_saindo back on each way out of this block, an exception included;
        // otherwise one aborted check would turn off the later ones.
        try {
            if (em(watched, edtNroFAA)) edtNroFAAExit();
            else if (em(watched, dbedtCodPac)) dbedtCodPacExit();
            else if (em(watched, dbedtPeso)) dbedtPesoExit();
            else if (em(watched, dbedtAltura)) dbedtAlturaExit();
            else if (em(watched, dbedtCodMedico)) dbedtCodMedicoExit();
            else if (em(watched, dbedtCodEnferm)) dbedtCodEnfermExit();
            else if (em(watched, medtInicio) || em(watched, medtTermino)) {
                // A time that was shown and not typed is not written back, since its text stops at
                // the seconds and may hold less than the field.
                if (m_horariosEditados) gravaHorarios();
            } else if (em(watched, edtCodServ)) edtCodServExit();
            else if (em(watched, edtCodCBO)) edtCodCBOExit();
            else if (em(watched, edtCodProced)) edtCodProcedExit();
            else if (em(watched, edtCodServico)) edtCodServicoExit();
            else if (em(watched, edtCodClassificacao)) edtCodClassificacaoExit();
            else if (em(watched, edtCodCID)) edtCodCIDExit();
        } catch (const EAbort&) {
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- helpers

QString TfrmTriagem::valor(const char* campo) const
{
    // Gives an empty string for a closed or empty dataset and for an unknown column, so callers
    // need no check of their own. Converted with toLongLong(), that empty string becomes 0.
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return QString();
    const TField* f = cdsTriagem->FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

QDate TfrmTriagem::dataServidor() const
{
    // The session date goes first, so periods and ages do not depend on the clock of the
    // workstation; the clock is used when there is no dmGeral or its date is not valid.
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

QString TfrmTriagem::unidadeFAA() const { return valor("UNID"); }

bool TfrmTriagem::emEdicao() const { return TFuncaoGeral::EmEdicao(cdsTriagem); }

// Has to run before a SetValue made by the code. It does nothing when the FAA is already in edit
// or when there is no current FAA, so it can be called repeatedly.
void TfrmTriagem::editaFAA()
{
    if (cdsTriagem->Active() && !cdsTriagem->IsEmpty() && !emEdicao()) cdsTriagem->Edit();
}

// Gives a code when exactly one professional is linked to the user. With none or with two there is
// no way to choose, and the result is empty.
QString TfrmTriagem::profissionalUnicoDoUsuario() const
{
    const auto l = Conexao()->select(QStringLiteral("select u.funcionario, f.nome from usuariosfunc u "
                                                    "join funcionarios f on f.cod = u.funcionario where u.usuario = ?"),
                                     {dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0});
    return l.size() == 1 ? l[0][0].toString() : QString();
}

QString TfrmTriagem::CaraterEscolhido() const { return cboxCarater->currentIndex() < 0 ? QString() : cboxCarater->currentText(); }

// ---------------------------------------------------------------- opening

void TfrmTriagem::FormShow(QObject* Sender)
{
    // 1.
    try {
        // Takes the highest competencia in the table. An empty table or a database error gives the
        // current month instead, such as 202406 for June 2024, so the opening goes on.
        const QVariant ultima = Conexao()->selectValue(QStringLiteral("select max(competencia) from procednovo_serv_clas"));
        UltimaCompetencia = ultima.isNull() || !ultima.isValid() ? QDate::currentDate().toString(QStringLiteral("yyyyMM"))
                                                                 : ultima.toString();
    } catch (const DbError&) {
        UltimaCompetencia = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    }
    // 2.
    TfrmCustomBase::FormShow(Sender);
    // 3.
    DiasConsulta = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("FAA_Consulta"), 30);
    // 4.
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("CARATER_ATENDIMENTO"), cboxCarater, -1, 2);
    // The items have to be loaded before the list opens, because showing the first FAA selects its
    // item. Until then nothing is selected.
    cboxCarater->setCurrentIndex(-1);
    // 5.
    if (!cdsTriagem->Active()) abreLista();
    // 6.
    if (cdsTriagem->IsEmpty()) {
        ListaVazia = true;
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum Recepção / FAA encontrada"));
        // The closing is queued: it runs from the event loop, after this handler has returned, and
        // not while the window is still being shown.
        QMetaObject::invokeMethod(this, [this] { fechaJanela(); }, Qt::QueuedConnection);
        return;
    }
    PreencheProfissional = true;
    edtNroFAA->setText(valor("COD"));
    // Only ever raised: lowering it would hand out keys other workstations hold.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Atual_Gener_FAA"), QStringLiteral("F")) == QLatin1String("S")) {
        // An aborted synchronisation does not stop the window from opening: the list is already
        // loaded and shown.
        try {
            TFuncaoConfig::SincronizaGenerator(QStringLiteral("ATPROCEDNOVO"), QStringLiteral("CODIGO"));
        } catch (const EAbort&) {
        }
    }
}

// Builds the query of the list; each condition adds its value to params in the order of the
// question marks. The date comparison is strict: with a session date of 31/03 and 30 days, the
// value bound is 01/03, and an FAA with exactly that DATA stays out.
void TfrmTriagem::cdsTriagemBeforeOpen()
{
    QString sql = QString::fromLatin1(SqlLista) + QStringLiteral("where DATA > ?");
    QVariantList params{dataServidor().addDays(-DiasConsulta)};
    // Users other than the master get the FAAs of the connected unit. Without dmConexao the value
    // is 0 and the condition stays, so the list is not widened to other units.
    if (!TFuncaoGeral::UsuarioMaster()) {
        sql += QStringLiteral(" and UNID = ?");
        params << (dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0);
    }
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Triag_Usuario"), QStringLiteral("F")) == QLatin1String("S")) {
        sql += QStringLiteral(" and USU = ?");
        params << (dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    }
    sql += QStringLiteral(" order by DATA, COD");
    cdsTriagem->CommandText = sql;
    cdsTriagem->SetParams(params);
}

void TfrmTriagem::abreLista()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor of this local struct restores the cursor on each way out, a failed Open
    // included.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    cdsTriagemBeforeOpen();
    // Holds back AfterScroll during Open, when the key and the masks are not yet set. The catch
    // lowers the flag before passing the error on; left raised, later moves would no longer
    // refresh the screen.
    m_carregando = true;
    try {
        cdsTriagem->Open();
    } catch (...) {
        m_carregando = false;
        throw;
    }
    cdsTriagem->SetKeyFields({QStringLiteral("COD")});
    cdsTriagem->FieldByName(QStringLiteral("DATA"))->EditMask = QStringLiteral("99/99/9999;1;_");
    for (const char* c : {"TRIAGEM_INIC", "TRIAGEM_TERM"})
        cdsTriagem->FieldByName(QLatin1String(c))->EditMask = QStringLiteral("!99/99/0000 90:00:00;1;_");
    m_carregando = false;
    // Does the refresh held back during Open, once, for the FAA the list opened on.
    if (!cdsTriagem->IsEmpty()) cdsTriagemAfterScroll();
}

// Loads the procedure lines of the current FAA. The query depends on COD, so it is closed and
// opened again for another FAA; cdsTriagemAfterScroll calls it when no change of the lines is
// waiting to be saved.
void TfrmTriagem::abreProcedimentos()
{
    cdsProced->Close();
    cdsProced->CommandText = QStringLiteral(
        "select a.CODIGO, a.FUNC, a.CODCBO, a.ID_CLASSIFICACAO, a.ID_SERVICO, a.CID10, a.CODPROCED, a.CODAT, "
        "a.USUARIO_COD, p.NOME from ATPROCEDNOVO a left join PROCEDNOVO p on p.CODIGO = a.CODPROCED "
        "where a.CODAT = ? order by a.CODIGO");
    cdsProced->SetParams({valor("COD").toLongLong()});
    cdsProced->Open();
    cdsProced->SetKeyFields({QStringLiteral("CODIGO")});
    // NOME comes from PROCEDNOVO through the join and does not belong to ATPROCEDNOVO, so it has
    // to stay out of both the written columns and the key that finds the row.
    if (TField* f = cdsProced->FindField(QStringLiteral("NOME"))) {
        f->InUpdate = false;
        f->InKey = false;
    }
    // Lets a new line be posted in the dataset before it has a CODIGO.
    cdsProced->FieldByName(QStringLiteral("CODIGO"))->Required = false;
}

// ---------------------------------------------------------------- showing an FAA

void TfrmTriagem::cdsTriagemAfterScroll()
{
    // The bound fields follow the move by themselves; the rest, read from other tables or worked
    // out, is filled below. With no current FAA, nothing is touched.
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return;
    // The emptied screen shows the bound fields of the FAA again (the move alone does not when it
    // comes back to the same row).
    if (m_telaLimpa) {
        // Controls without a link are passed over. dbedtData gives its link through DataLink() and
        // gets the signal separately; m_telaLimpa then goes down, so that ordinary moves skip this
        // step.
        for (QWidget* w : findChildren<QWidget*>())
            if (TFieldDataLink* l = DataBinding::linkOf(w)) Q_EMIT l->dataChanged();
        if (TFieldDataLink* l = dbedtData->DataLink()) Q_EMIT l->dataChanged();
    }
    m_telaLimpa = false;
    // 1.
    edtNroFAA->setText(valor("COD"));
    dbedtCodUnidExit();
    mostraPaciente();
    // 2.
    MostraNomeProfissional(valor("MED"), edtNomeMedico);
    MostraNomeProfissional(valor("ENFERM"), edtNomeEnferm);
    // 3.
    mostraIMC();
    // 4.
    TFuncaoConfig::SelecionaComboTabNome(cboxCarater, QStringLiteral("CARATER_ATENDIMENTO"), QString(),
                                         valor("CARATER_COD"));
    // 5.
    AtualizaBotaoFinalizar();
    // 6. Unapplied procedure rows stay on screen until the next save.
    if (!cdsProced->Active() || cdsProced->ChangeCount() == 0) abreProcedimentos();
    mostraHorarios();
}

// Shows the times from the fields; a null or invalid one leaves the edit empty. Lowering the flag
// at the end tells eventFilter that there is nothing typed to write back.
void TfrmTriagem::mostraHorarios()
{
    for (auto [edit, campo] : {std::pair{medtInicio, "TRIAGEM_INIC"}, std::pair{medtTermino, "TRIAGEM_TERM"}}) {
        const TField* f = cdsTriagem->Active() ? cdsTriagem->FindField(QLatin1String(campo)) : nullptr;
        const QDateTime dt = f && !f->IsNull() ? f->AsDateTime() : QDateTime();
        edit->setText(dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
    }
    m_horariosEditados = false;
}

namespace {

// A triage time as typed: empty (no digit typed), a date and time, or invalid.
bool leHorario(const QString& texto, QDateTime& dt)
{
    QString t = texto;
    bool algumDigito = false;
    for (const QChar c : t)
        if (c.isDigit()) algumDigito = true;
    dt = QDateTime();
    // No digit counts as a valid answer: dt stays null and gravaHorarios then stores null, which
    // is how a time is erased.
    if (!algumDigito) return true;
    t = t.simplified();
    // The formats go from the fullest to the shortest and the first that fits wins; a date alone
    // gives midnight.
    for (const char* f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy h:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy"}) {
        dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) return true;
    }
    // A time left without its seconds ("10:30:  ").
    const QString semSegundos = t.section(QLatin1Char(':'), 0, 1);
    // For "01/02/2024 10:30:" the part before the second colon is "01/02/2024 10:30", which reads
    // as 10:30:00. Text that fails here as well is refused.
    dt = QDateTime::fromString(semSegundos, QStringLiteral("dd/MM/yyyy hh:mm"));
    return dt.isValid();
}

} // namespace

// Writes both times to the FAA, start first. An unreadable one stops the loop with a message and
// false; the flag stays up, so the next exit tries again, and a start already accepted remains in
// its field.
bool TfrmTriagem::gravaHorarios()
{
    for (auto [edit, campo] : {std::pair{medtInicio, "TRIAGEM_INIC"}, std::pair{medtTermino, "TRIAGEM_TERM"}}) {
        QDateTime dt;
        if (!leHorario(edit->text(), dt)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Data/Hora inválida: ") + edit->text().simplified(), edit);
            return false;
        }
        TField* f = cdsTriagem->FindField(QLatin1String(campo));
        if (!f) continue;
        const QVariant novo = dt.isValid() ? QVariant(dt) : QVariant();
        // An unchanged time, null against null included, is passed over before editaFAA, so
        // leaving the field does not put the FAA in edit for nothing.
        if (f->Value() == novo || (f->IsNull() && novo.isNull())) continue;
        editaFAA();
        f->SetValue(novo);
    }
    m_horariosEditados = false;
    return true;
}

void TfrmTriagem::mostraPaciente()
{
    // Everything is cleared before the query, so an FAA without a patient, or with one not found,
    // does not keep the data of the patient shown before.
    for (QLineEdit* e : {edtNomePac, edtFone, edtNascimento, edtIdade, edtSexo}) e->clear();
    MemoObsPac->clear();
    ObsPacienteCarregada.clear();
    NascimentoPaciente = QDate();
    SexoPaciente.clear();
    const QString pac = valor("PAC");
    if (pac.isEmpty()) return;
    const auto l = Conexao()->select(
        QStringLiteral("select NOME_PACIENTES, FONE_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, OBSE_PACIENTES, "
                       "FALECIDO, DTFALECIDO from PACIENTES where CODI_PACIENTES = ?"),
        {pac.toLongLong()});
    if (l.isEmpty()) return;
    const auto& p = l[0];
    // Either sign is enough: the flag S or a date of death. It is a warning: the data are shown
    // all the same, and the focus goes to the FAA number when the FAA is in edit.
    if (p[5].toString() == QLatin1String("S") || !p[6].isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente já falecido, escolha outra Recepção !"));
        if (emEdicao()) edtNroFAA->setFocus(Qt::OtherFocusReason);
    }
    edtNomePac->setText(p[0].toString());
    edtFone->setText(p[1].toString());
    NascimentoPaciente = p[2].toDate();
    edtNascimento->setText(TFuncaoGeral::FormataData(NascimentoPaciente));
    if (NascimentoPaciente.isValid()) edtIdade->setText(TFuncaoGeral::IdadeExtenso(NascimentoPaciente, dataServidor()));
    SexoPaciente = p[3].toString();
    TFuncaoLocal::SexoExtenso(SexoPaciente, edtSexo);
    ObsPacienteCarregada = p[4].toString();
    MemoObsPac->setPlainText(ObsPacienteCarregada);
    // The key is made of the patient's code, not of the FAA number: patient 123 gives FAA-123.
    if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("FAA-") + pac;
}

void TfrmTriagem::dbedtCodPacExit() { mostraPaciente(); }

// SetValue changes the field without a focus change, so dbedtCodPacExit is called by hand to show
// the new patient. A search closed without a choice returns before the FAA is put in edit.
void TfrmTriagem::spbtnPesqPacClick()
{
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return;
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    editaFAA();
    cdsTriagem->SetValue(QStringLiteral("PAC"), codigo.toLongLong());
    dbedtCodPacExit();
    MemoObsPac->setFocus(Qt::OtherFocusReason);
}

// Also called by cdsTriagemAfterScroll. The name is cleared first, so an FAA without a unit shows
// none.
void TfrmTriagem::dbedtCodUnidExit()
{
    edtNomeUnid->clear();
    const QString unid = unidadeFAA();
    if (unid.isEmpty()) return;
    edtNomeUnid->setText(
        Conexao()->selectValue(QStringLiteral("Select NFan from UPS where Cod = ?"), {unid.toLongLong()}).toString());
}

// ---------------------------------------------------------------- vital signs

void TfrmTriagem::mostraIMC() { edtIMC->setText(TFuncaoLocal::CalculaIMC(dbedtPeso->text(), dbedtAltura->text())); }

// A weight that MensagemPeso objects to gives a warning and is still used for the index; a refused
// height, below, stops before it.
void TfrmTriagem::dbedtPesoExit()
{
    if (dbedtPeso->text().trimmed().isEmpty()) return;
    const QString aviso = TRecepcaoRegras::MensagemPeso(dbedtPeso->text());
    if (!aviso.isEmpty()) TFuncaoGeral::Mensagem(aviso);
    mostraIMC();
}

void TfrmTriagem::dbedtAlturaExit()
{
    if (dbedtAltura->text().trimmed().isEmpty()) return;
    const QString aviso = TRecepcaoRegras::MensagemAltura(dbedtAltura->text());
    if (!aviso.isEmpty()) {
        // The message gets the field it is about, and the return leaves the index on screen as it
        // was.
        TFuncaoGeral::Mensagem(aviso, dbedtAltura);
        return;
    }
    mostraIMC();
}

// ---------------------------------------------------------------- FAA number and moves

void TfrmTriagem::edtNroFAAEnter() { FAAEntrada = edtNroFAA->text().trimmed(); }

// Moves to the FAA typed. FAAEntrada holds the number from when the field was entered, the way
// back when the typed one is not in the list, and is renewed at the end so that a second try
// starts from the FAA now current.
void TfrmTriagem::edtNroFAAExit()
{
    const QString numero = edtNroFAA->text().trimmed();
    if (numero.isEmpty() || !cdsTriagem->Active()) return;
    // The FAA already current: shown again when the screen was emptied.
    if (numero == valor("COD")) {
        if (m_telaLimpa) cdsTriagemAfterScroll();
        return;
    }
    // The FAA left keeps its changes pending until the next save.
    cdsTriagem->CheckBrowseMode();
    // Locate searches the loaded list, so an FAA outside its period, unit or user filter counts as
    // not found. COD is read again afterwards because the field must show the FAA really current.
    if (!cdsTriagem->Locate(QStringLiteral("COD"), numero.toLongLong())) {
        TFuncaoGeral::Mensagem(QStringLiteral("FAA não localizada"));
        if (!FAAEntrada.isEmpty()) cdsTriagem->Locate(QStringLiteral("COD"), FAAEntrada.toLongLong());
        edtNroFAA->setText(valor("COD"));
    }
    FAAEntrada = valor("COD");
}

// Does by code what entering, typing and leaving the number would do: saves the present FAA in
// FAAEntrada, sets the text and runs the exit. If the user is linked to exactly one professional,
// that code then goes to the procedure entry through its own exit handler.
void TfrmTriagem::spbtnPesqFAAClick()
{
    TFrmPesquisaFaa pesquisa(this);
    pesquisa.exec();
    const QString cod = pesquisa.CodigoFAA.trimmed();
    if (cod.isEmpty()) return;
    FAAEntrada = valor("COD");
    edtNroFAA->setText(cod);
    edtNroFAAExit();
    const QString prof = profissionalUnicoDoUsuario();
    if (!prof.isEmpty()) {
        edtCodServ->setText(prof);
        edtCodServExit();
    }
}

// F, P, N and L tell Navega which move to make in the four handlers. Nothing is refreshed here: a
// move of cdsTriagem sets off cdsTriagemAfterScroll. janela lives to the end of the handler, so it
// covers the whole move.
void TfrmTriagem::btnFirstClick()
{
    TFuncaoConfig::TJanelaEmAcao janela(this);
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsTriagem, QStringLiteral("F"), true);
}

void TfrmTriagem::btnPriorClick()
{
    TFuncaoConfig::TJanelaEmAcao janela(this);
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsTriagem, QStringLiteral("P"), true);
}

void TfrmTriagem::btnNextClick()
{
    TFuncaoConfig::TJanelaEmAcao janela(this);
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsTriagem, QStringLiteral("N"), true);
}

void TfrmTriagem::btnLastClick()
{
    TFuncaoConfig::TJanelaEmAcao janela(this);
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsTriagem, QStringLiteral("L"), true);
}

// ---------------------------------------------------------------- doctor, nurse, character

void TfrmTriagem::MostraNomeProfissional(const QString& codigo, QLineEdit* nome)
{
    nome->clear();
    bool ok = false;
    const qint64 cod = codigo.trimmed().toLongLong(&ok);
    if (!ok) return;
    nome->setText(
        Conexao()->selectValue(QStringLiteral("select f.nome from funcionarios f where f.cod = ?"), {cod}).toString());
}

bool TfrmTriagem::PossuiConsulta()
{
    const QString faa = valor("COD");
    if (faa.isEmpty()) return false;
    // One consultation that points to this FAA is enough; AtualizaBotaoFinalizar takes it as the
    // end of the attendance.
    return Conexao()
               ->selectValue(QStringLiteral("select count(*) from consultanovo where codrep = ?"), {faa.toLongLong()})
               .toInt()
           > 0;
}

void TfrmTriagem::AtualizaBotaoFinalizar()
{
    // The consultation is looked up when the flag is not S, so an FAA already flagged costs no
    // query.
    const bool finalizado = valor("FINALIZADO") == QLatin1String("S") || PossuiConsulta();
    btnFinalizar->setEnabled(!finalizado);
    btnFinalizar->setToolTip(finalizado ? QStringLiteral("Atendimento já está finalizado.")
                                        : QStringLiteral("Gravar e finalizar atendimento."));
}

// More than a test: on success it writes the CBO to the FAA, so the dataset has to be in edit.
// With several links in the unit, the lowest CBO is taken. A null ATIVO counts as active; a
// failure changes nothing.
bool TfrmTriagem::ProfissionalNaUnidade(const QString& unidade, const QString& codigo, const QString& tipo)
{
    const auto l = Conexao()->select(
        QStringLiteral("select fe.CBO from FUNCESP fe join FUNCIONARIOS f on f.COD = fe.CODFUNC "
                       "where fe.UNID = ? and fe.CODFUNC = ? and coalesce(f.ATIVO, 'S') <> 'N' order by fe.CBO"),
        {unidade.toLongLong(), codigo.toLongLong()});
    if (l.isEmpty()) return false;
    cdsTriagem->SetValue(tipo == QLatin1String("MED") ? QStringLiteral("MED_CBO") : QStringLiteral("ENFERM_CBO"),
                         l[0][0].toString());
    return true;
}

// Works in two stages: it shows the name, for any FAA, and then, for one in edit, fills the CBO
// and checks the professional. The checks run from inactive, to unit, to kind of CBO, and the
// first that fails gives its message and false.
bool TfrmTriagem::ValidaProfissionalTriagem(QLineEdit* codigo, QLineEdit* nome, const QString& tipo, QLineEdit* cbo)
{
    Q_UNUSED(cbo);
    const bool medico = tipo == QLatin1String("MED");
    const QString campoCbo = medico ? QStringLiteral("MED_CBO") : QStringLiteral("ENFERM_CBO");
    // 1.
    nome->clear();
    const bool editando = emEdicao();
    // Clears the CBO at once, so that no way out below leaves the former professional's CBO beside
    // the new code.
    if (editando) cdsTriagem->SetValue(campoCbo, QVariant());
    // 2.
    const QString cod = codigo->text().trimmed();
    // An empty code is valid: it means that no professional is given, and there is nothing to look
    // up.
    if (cod.isEmpty()) return true;
    bool ok = false;
    const qint64 n = cod.toLongLong(&ok);
    if (!ok) return false;
    // The sort puts links of the FAA's unit first: with links in units 3 and 5 and an FAA of unit
    // 5, l[0] is the link in 5 whatever its CBO. Links in other units and inactive ones stay in
    // the result, so the name can be shown and the right message chosen.
    const auto l = Conexao()->select(
        QStringLiteral("select f.NOME, f.ATIVO, fe.ATIVO, c.MEDICO, c.AGENTE, fe.CBO from FUNCIONARIOS f "
                       "join FUNCESP fe on fe.CODFUNC = f.COD left join CBO c on c.CODIGO = fe.CBO "
                       "where f.COD = ? order by case when fe.UNID = ? then 0 else 1 end, fe.CBO"),
        {n, unidadeFAA().toLongLong()});
    if (!l.isEmpty()) {
        nome->setText(l[0][0].toString());
        if (editando) cdsTriagem->SetValue(campoCbo, l[0][5].toString());
    }
    // 3.
    if (!editando) return true;
    // Either N refuses: the person's or the link's. A null in these columns is let through.
    if (!l.isEmpty() && (l[0][1].toString() == QLatin1String("N") || l[0][2].toString() == QLatin1String("N"))) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional ou Especialidade inativo, impossivel fazer a triagem"), codigo);
        return false;
    }
    // This call may write the CBO again, so cboEscrito below has to be read after it.
    if (!ProfissionalNaUnidade(unidadeFAA(), cod, tipo)) {
        TFuncaoGeral::Mensagem(QStringLiteral("O Profissional não pertence a Unidade"), codigo);
        return false;
    }
    const QString cboEscrito = cdsTriagem->FieldByName(campoCbo)->AsString();
    const auto c = Conexao()->select(QStringLiteral("select MEDICO, AGENTE from CBO where CODIGO = ?"), {cboEscrito});
    if (!c.isEmpty()) {
        const bool cboMedico = c[0][0].toInt() == 1;
        const bool agente = c[0][1].toString() == QLatin1String("S");
        // An agent is refused in both fields. Otherwise MEDICO has to match the field: a CBO with
        // MEDICO 0 given for the doctor compares false with true and is refused. A CBO that is not
        // in the table skips this check.
        if (agente || cboMedico != medico) {
            TFuncaoGeral::Mensagem(QStringLiteral("Verificar configuração do CBO ") + cboEscrito, codigo);
            return false;
        }
    }
    return true;
}

void TfrmTriagem::dbedtCodMedicoExit()
{
    ValidaProfissionalTriagem(dbedtCodMedico, edtNomeMedico, QStringLiteral("MED"), dbedtMedCBO);
}

void TfrmTriagem::dbedtCodEnfermExit()
{
    ValidaProfissionalTriagem(dbedtCodEnferm, edtNomeEnferm, QStringLiteral("ENF"), dbedtEnfCBO);
}

void TfrmTriagem::SpeedButton1Click()
{
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return;
    const QString unidade = TFuncaoGeral::InteiroSQL(unidadeFAA().isEmpty() ? QStringLiteral("0") : unidadeFAA());
    TfrmPesq_Generica pesquisa;
    const QString escolhido = PesquisaMedicoDaUnidade(pesquisa, unidade);
    if (escolhido.isEmpty()) return;
    // The CBO is taken from the row chosen, because a professional may have more than one in the
    // unit. The dataset is reached through pesquisa, which has to exist until the value is copied
    // to the FAA.
    const TField* cbo = pesquisa.cdsPesqGen ? pesquisa.cdsPesqGen->FindField(QStringLiteral("CBO")) : nullptr;
    editaFAA();
    cdsTriagem->SetValue(QStringLiteral("MED"), escolhido.toLongLong());
    cdsTriagem->SetValue(QStringLiteral("MED_CBO"), cbo ? cbo->AsString() : QString());
    MostraNomeProfissional(escolhido, edtNomeMedico);
    dbedtCodEnferm->setFocus(Qt::OtherFocusReason);
}

void TfrmTriagem::SpeedButton2Click()
{
    if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return;
    // The unit goes into the text of the query below and is not bound, so it passes through
    // InteiroSQL first; an FAA without a unit searches with 0.
    const QString unidade = TFuncaoGeral::InteiroSQL(unidadeFAA().isEmpty() ? QStringLiteral("0") : unidadeFAA());
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Profissional (Enfermagem)"), QString(), 250);
    pesquisa.AdicionaColuna(QStringLiteral("CBO"), QStringLiteral("CBO"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("descr_cbo"), QStringLiteral("Descrição do CBO"), QString(), 300);
    // Follows the rules ValidaProfissionalTriagem has for nursing: an active professional of the
    // FAA's unit whose CBO is neither a doctor's nor an agent's. One professional with two CBOs
    // comes in two rows.
    const QString escolhido = pesquisa.Pesquisa(
        QStringLiteral("Profissional (Enfermagem)"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("select f.COD as Codigo, f.NOME as Nome, fe.CBO, c.DESCRICAO as descr_cbo "
                       "from FUNCESP fe join FUNCIONARIOS f on f.COD = fe.CODFUNC join CBO c on c.CODIGO = fe.CBO "
                       "where fe.UNID = %1 and coalesce(f.ATIVO, 'S') <> 'N' and fe.ATIVO = 'S' and c.MEDICO = 0 "
                       "and coalesce(c.AGENTE, 'N') <> 'S' order by f.NOME")
            .arg(unidade),
        false);
    if (escolhido.isEmpty()) return;
    const TField* cbo = pesquisa.cdsPesqGen ? pesquisa.cdsPesqGen->FindField(QStringLiteral("CBO")) : nullptr;
    editaFAA();
    cdsTriagem->SetValue(QStringLiteral("ENFERM"), escolhido.toLongLong());
    cdsTriagem->SetValue(QStringLiteral("ENFERM_CBO"), cbo ? cbo->AsString() : QString());
    MostraNomeProfissional(escolhido, edtNomeEnferm);
    cboxCarater->setFocus(Qt::OtherFocusReason);
}

void TfrmTriagem::cboxCaraterClick()
{
    // Puts the FAA in edit and writes nothing: the choice reaches CARATER_COD in
    // cdsTriagemBeforePost.
    if (!edtNroFAA->text().trimmed().isEmpty()) editaFAA();
}

void TfrmTriagem::cdsTriagemBeforePost()
{
    // The combo is not bound, so each post turns its text into a code; a negative result, such as
    // -1, is stored as 0. The combo must still show the FAA being posted: edtNroFAAExit leaves
    // edit mode before it moves, and the move then selects the next FAA's item.
    const int carater = TFuncaoConfig::CampoTabNome(QStringLiteral("CARATER_ATENDIMENTO"), cboxCarater->currentText(),
                                                    QStringLiteral("COD"));
    cdsTriagem->SetValue(QStringLiteral("CARATER_COD"), std::max(carater, 0));
}

void TfrmTriagem::dspTriagemBeforeUpdateRecord(TClientDataSet& ds, const TDeltaRecord& delta)
{
    // The row is found by its key together with the values, as read, of the
    // columns this save changes: columns another workstation changed
    // meanwhile (the reception's reason) are left as they are, and a column
    // both changed is reported instead of overwritten. Text blobs cannot be
    // compared with "=" and stay out.
    for (const auto& f : ds.Fields()) {
        // COD is in the key for inserts, changes and deletes alike; the test below decides for the
        // other columns.
        if (f->FieldName == QLatin1String("COD")) {
            f->InKey = true;
            continue;
        }
        // With PESO alone changed, the row is looked for by COD and the old PESO. For an insert or
        // a delete, COD stands alone. InKey is set to true or false for each field on each record,
        // so nothing remains from the record before; the index test covers fields beyond the end
        // of Changed.
        f->InKey = delta.Kind == TUpdateKind::ukModify && !f->IsBlob() && f->Index() < delta.Changed.size()
                   && delta.Changed[f->Index()];
    }
}

void TfrmTriagem::btnFecharClick() { fechaJanela(); }
