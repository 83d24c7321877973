/*
 * Browses the occupations and lets their descriptions, role flags and active flag be changed, with
 * the procedures of the current occupation listed below. Two datasets drive the form: cdsCBO holds
 * the occupations, and each scroll in it reloads cdsProcedimentos and decides again which fields
 * may be edited. Leaving the code edit, searching, saving and cancelling end in a move of cdsCBO,
 * so the lower half follows without code of its own. The constructor only builds and binds; the
 * data is opened in FormShow, which also finds out whether the window is read-only.
 */
#include "UCadastroCBO.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmCadastroCBO);

namespace {

// The procedures an occupation may perform, once per register type.
const QString kProcedimentos = QStringLiteral(
    "Select pn.codigo, pn.nome, pn.tpfinanc, pn.valida_idade, pn.ativo, rg.registro "
    " from procednovo_cbo cb inner join procednovo pn on pn.codigo = cb.proced_cod "
    " left join procedregistro rg on rg.procednovo = pn.codigo"
    " where cb.cod_cbo = ?");

} // namespace

// The order matters: montaTela hands cdsProcedimentos to the grid's model, so the datasets must
// exist before it, and conecta uses the widgets montaTela creates. No dataset is opened here, so
// the code reached before FormShow has to cope with a closed cdsCBO.
TFrmCadastroCBO::TFrmCadastroCBO(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmCadastroCBO"));
    setWindowTitle(QStringLiteral("Cadastro de CBO's (Classificação Brasileira de Ocupações)"));
    cdsCBO = new TClientDataSet(this, QStringLiteral("cdsCBO"));
    cdsCBO->CommandText = QStringLiteral("select * from cbo order by codigo");
    cdsProcedimentos = new TClientDataSet(this, QStringLiteral("cdsProcedimentos"));
    cdsProcedimentos->CommandText = kProcedimentos;
    montaTela();
    conecta();
}

void TFrmCadastroCBO::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaxLength(6);
    dbedtCodigo->setMaximumWidth(90);
    lblCodigo = rotulo(QStringLiteral("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    // Takes no focus of its own, so neither Tab nor a click moves the focus from the code to this
    // button.
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dbmemDescricao = componente<QPlainTextEdit>(this, "dbmemDescricao");
    // Tab leaves the memo for the next field instead of being typed into the description.
    dbmemDescricao->setTabChangesFocus(true);
    dbmemDescricao->setMaximumHeight(70);
    lblDescricao = rotulo(QStringLiteral("Descrição do CBO"), dbmemDescricao, this, QStringLiteral("lblDescricao"));
    // Takes the member pointer by reference, so one call both creates the box and fills the member
    // that conecta and cdsCBOAfterScroll use later.
    auto marca = [this](QCheckBox*& c, const char* nome, const QString& texto) {
        c = componente<QCheckBox>(this, nome);
        c->setText(texto);
    };
    marca(dbchkMedico, "dbchkMedico", QStringLiteral("Realiza Consulta (Médico) ?"));
    marca(dbchkOdonto, "dbchkOdonto", QStringLiteral("CBO Odontologia (Dentista)"));
    marca(dbchkAgente, "dbchkAgente", QStringLiteral("Agente Saúde Comunitário"));
    dbchkAgente->setToolTip(QStringLiteral("Profissional de Enfermagem na FAA. Assistente Social."));
    marca(dbchkDistrib, "dbchkDistrib", QStringLiteral("Distrib. Medicam. (Receita)"));
    marca(dbchkAtivo, "dbchkAtivo", QStringLiteral("Ativo"));

    grdProcedimentos = componente<QTableView>(this, "grdProcedimentos");
    // Only two of the query's columns are shown in the grid; TPFINANC, VALIDA_IDADE and REGISTRO
    // of the current procedure go to the read-only edits below it.
    m_modeloProcedimentos = new TDataSetModel(cdsProcedimentos, this);
    m_modeloProcedimentos->SetColumns({QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                                      {QStringLiteral("Código"), QStringLiteral("Descrição do Procedimento")});
    // setModel also creates the selection model that conecta connects to. Setting another model
    // later would replace it, and the edits below the grid would stop following the cursor.
    grdProcedimentos->setModel(m_modeloProcedimentos);
    grdProcedimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProcedimentos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProcedimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProcedimentos->verticalHeader()->hide();
    grdProcedimentos->horizontalHeader()->setStretchLastSection(true);
    // Same scheme as marca, for a read-only edit and its label: both members are filled through
    // references. The procedure data is for display only, and nothing in this form writes it.
    auto leitura = [this](QLineEdit*& e, QLabel*& l, const char* nome, const char* rot, const QString& texto) {
        e = componente<QLineEdit>(this, nome);
        e->setReadOnly(true);
        l = rotulo(texto, e, this, QLatin1String(rot));
    };
    leitura(dbedtFinanciamento, lblFinanciamento, "dbedtFinanciamento", "lblFinanciamento", QStringLiteral("Financiam.:"));
    leitura(dbedtValidaIdade, lblValidaIdade, "dbedtValidaIdade", "lblValidaIdade", QStringLiteral("Valida Idade.:"));
    leitura(dbedtRegistro, lblRegistro, "dbedtRegistro", "lblRegistro", QStringLiteral("Registro.:"));
    lblObservacao = componente<QLabel>(this, "lblObservacao");
    lblObservacao->setText(QStringLiteral("* Os CBOs devem ser importados do arquivo CBO - Ocupação (disponibilizado pelo "
                                          "MTE), no menu Ferramentas -> Importação CBO."));
    lblObservacao->setWordWrap(true);
    // Says why the roles cannot be ticked yet, beside the boxes.
    lblSemTabelaSIA = componente<QLabel>(this, "lblSemTabelaSIA");
    lblSemTabelaSIA->setText(QStringLiteral("Descrição e funções deste CBO só podem ser alteradas depois que ele vier na tabela "
                                            "de procedimentos (SIGTAP): menu Ferramentas -> Importação SUS, opção "
                                            "\"Arquivos BPA Magnético\"."));
    lblSemTabelaSIA->setWordWrap(true);
    // Stays hidden until cdsCBOAfterScroll meets an occupation that did not come with the
    // procedure table.
    lblSemTabelaSIA->hide();

    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnFirst->setToolTip(QStringLiteral("Primeiro Registro"));
    btnLast->setToolTip(QStringLiteral("Último Registro"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblCodigo, 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaCodigo->addWidget(b);
    grade->addLayout(linhaCodigo, 0, 1);
    grade->addWidget(lblDescricao, 1, 0, Qt::AlignTop);
    grade->addWidget(dbmemDescricao, 1, 1);
    auto* marcas = new QGridLayout;
    marcas->addWidget(dbchkMedico, 0, 0);
    marcas->addWidget(dbchkOdonto, 0, 1);
    marcas->addWidget(dbchkAgente, 1, 0);
    marcas->addWidget(dbchkDistrib, 1, 1);
    marcas->addWidget(dbchkAtivo, 2, 0);
    marcas->addWidget(lblSemTabelaSIA, 3, 0, 1, 2);
    grade->addLayout(marcas, 2, 1);
    auto* detalhe = new QHBoxLayout;
    // Only the first pair spells out its type; the others are converted to it, which is what lets
    // the braces be looped over.
    for (auto [l, e] : {std::pair<QLabel*, QLineEdit*>{lblFinanciamento, dbedtFinanciamento},
                        {lblValidaIdade, dbedtValidaIdade}, {lblRegistro, dbedtRegistro}}) {
        detalhe->addWidget(l);
        detalhe->addWidget(e);
    }
    // Given the form as parent, this layout becomes the form's own; the layouts and widgets added
    // to it are then owned through the form. The grid has the only stretch factor, so it takes the
    // spare height when the window grows.
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(grdProcedimentos, 1);
    principal->addLayout(detalhe);
    principal->addWidget(lblObservacao);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

// Ties each widget to its field and each event to its method. btnExcluir gets no handler, which is
// why FormShow hides it.
void TFrmCadastroCBO::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsCBO, QStringLiteral("CODIGO"));
    DataBinding::bindMemo(dbmemDescricao, cdsCBO, QStringLiteral("DESCRICAO"));
    // MEDICO is stored as "1" and "0", so the values are given here; the other boxes use the
    // binding's default pair. Changing one of these lines changes what is written to the table.
    DataBinding::bindCheckBox(dbchkMedico, cdsCBO, QStringLiteral("MEDICO"), QStringLiteral("1"), QStringLiteral("0"));
    DataBinding::bindCheckBox(dbchkOdonto, cdsCBO, QStringLiteral("ODONTO"));
    DataBinding::bindCheckBox(dbchkAgente, cdsCBO, QStringLiteral("AGENTE"));
    DataBinding::bindCheckBox(dbchkDistrib, cdsCBO, QStringLiteral("DISTRIB"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsCBO, QStringLiteral("ATIVO"));
    DataBinding::bindEdit(dbedtFinanciamento, cdsProcedimentos, QStringLiteral("TPFINANC"));
    DataBinding::bindEdit(dbedtValidaIdade, cdsProcedimentos, QStringLiteral("VALIDA_IDADE"));
    DataBinding::bindEdit(dbedtRegistro, cdsProcedimentos, QStringLiteral("REGISTRO"));
    // Runs after every scroll of cdsCBO, whatever caused it, so navigation, search and cancelling
    // need no refresh of their own for the procedures and boxes.
    cdsCBO->AfterScroll = [this](TClientDataSet&) { cdsCBOAfterScroll(); };
    // Updates find the row by its code alone.
    cdsCBO->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        // All the marks are cleared first and CODIGO is marked afterwards. A second field left in
        // the key would make the update depend on that field's value too.
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(QStringLiteral("CODIGO"))->InKey = true;
    };
    // The boxes below the grid follow the procedure under its cursor.
    connect(grdProcedimentos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // Grid rows count from 0 and records from 1, so row 0 is record 1 and row 4 is
                // record 5. The comparison with RecNo skips the move when the dataset is already
                // there, and an invalid index, as when the grid is emptied, moves nothing.
                if (atual.isValid() && cdsProcedimentos->Active() && atual.row() + 1 != cdsProcedimentos->RecNo())
                    cdsProcedimentos->SetRecNo(atual.row() + 1);
            });
    dbedtCodigo->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TFrmCadastroCBO::spbtnPesqCodClick);
    connect(btnFirst, &QPushButton::clicked, this, &TFrmCadastroCBO::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TFrmCadastroCBO::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrmCadastroCBO::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TFrmCadastroCBO::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmCadastroCBO::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmCadastroCBO::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmCadastroCBO::btnFecharClick);
}

// Handles the keys and focus of the code edit before the edit itself sees them. Only F2 and
// refused characters are swallowed; the focus events go on to the base form and the edit, which
// still need them.
bool TFrmCadastroCBO::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                spbtnPesqCod->click();
                return true;
            }
            const QString t = k->text();
            // Keys without printable text, such as arrows and Backspace, always pass; a printable
            // character passes only if TeclaDeCodigo accepts it.
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        } else if (event->type() == QEvent::FocusIn) {
            dbedtCodigoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            dbedtCodigoExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// SomenteLeitura has to be set before vaiParaUltimo, because the scroll handler uses it to decide
// which fields and boxes are enabled.
void TFrmCadastroCBO::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    btnExcluir->hide();
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsCBO, {btnGravar, btnCancelar});
    vaiParaUltimo();
}

// Resting position of the form: used on opening, after saving or cancelling, and when a code is
// not found. Does nothing while cdsCBO is closed.
void TFrmCadastroCBO::vaiParaUltimo()
{
    if (!cdsCBO->Active()) return;
    cdsCBO->Last();
    // Called directly as well, so the procedures and boxes are right even if Last raised no scroll
    // because the cursor was already on the last record.
    cdsCBOAfterScroll();
}

// Brings everything that depends on the current occupation up to date: the procedure list, the
// editable fields, the boxes and the notice. It also runs with cdsCBO closed or empty, when the
// code is blank and nothing counts as imported.
void TFrmCadastroCBO::cdsCBOAfterScroll()
{
    cdsProcedimentos->Close();
    const QString codigo = cdsCBO->Active() ? cdsCBO->FieldByName(QStringLiteral("CODIGO"))->AsString().trimmed() : QString();
    // The new parameter only counts when the query is opened again, hence the Close before it. A
    // blank code is sent as -1, so the dataset is opened even when there is no occupation to list
    // procedures for.
    cdsProcedimentos->SetParams({codigo.isEmpty() ? QStringLiteral("-1") : codigo});
    cdsProcedimentos->Open();
    // Only what came with the national procedure table is completed here:
    // the other occupations' description and roles cannot be changed.
    const bool importado = cdsCBO->Active() && !cdsCBO->IsEmpty()
        && cdsCBO->FieldByName(QStringLiteral("IMPORTADO_SIA"))->AsString() == QLatin1String("S");
    // ReadOnly belongs to the field and not to the record, so it must be set again at each scroll:
    // going from an imported occupation to another one locks the five fields, and going back
    // unlocks them. ATIVO is not among them and can be changed for both kinds.
    if (cdsCBO->Active() && !SomenteLeitura)
        for (const char* campo : {"DESCRICAO", "MEDICO", "ODONTO", "AGENTE", "DISTRIB"})
            if (TField* f = cdsCBO->FindField(QLatin1String(campo))) f->ReadOnly = !importado;
    // The widgets follow the same rule as the fields, with the window's read-only state added, so
    // that the user sees what is locked before trying to type.
    for (QWidget* w : std::initializer_list<QWidget*>{dbmemDescricao, dbchkMedico, dbchkOdonto, dbchkAgente, dbchkDistrib})
        w->setEnabled(importado && !SomenteLeitura);
    dbchkAtivo->setEnabled(!SomenteLeitura);
    lblSemTabelaSIA->setVisible(cdsCBO->Active() && !cdsCBO->IsEmpty() && !importado);
}

// Returns true when the caller may go on: nothing was pending, the user chose not to save, or
// everything was applied. False means the record stays as it is, after a failed check or a refused
// update. With Pergunta false it saves without asking.
bool TFrmCadastroCBO::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCBO, QStringLiteral("DESCRICAO"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Answering no discards the changes and still returns true, so a search or other action
        // that asked first goes ahead. Cancelling also moves to the last record.
        btnCancelarClick();
        return true;
    }
    // The checks run from the code to the description and stop at the first failure, with the
    // message given the widget concerned. The duplicate check comes last because it needs a
    // description to look for.
    if (cdsCBO->FieldByName(QStringLiteral("CODIGO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o código da CBO!"), dbedtCodigo);
        return false;
    }
    const QString descricao = cdsCBO->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (descricao.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a descrição da CBO!"), dbmemDescricao);
        return false;
    }
    if (TFuncaoGeral::DuplicadoNaInclusao(cdsCBO->State(), QStringLiteral("CBO"), QStringLiteral("DESCRICAO"), descricao)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Já existe uma CBO cadastrada com esta descrição!"), dbmemDescricao);
        return false;
    }
    // Apply errors are reported record by record by the base form.
    try {
        // Posts a record still being edited, so that its changes are among the updates applied
        // next.
        cdsCBO->CheckBrowseMode();
        // With 0, no error is tolerated, and the result is the number of errors: one refused
        // record gives 1, so the method returns false.
        return cdsCBO->ApplyUpdates(0) == 0;
    } catch (const DbError&) {
        return false;
    }
}

// Shows the occupation with this code. When it is not found, the form goes to the last record
// before the message appears, so a valid record is behind it.
void TFrmCadastroCBO::localiza(const QString& codigo)
{
    if (cdsCBO->Locate(QStringLiteral("CODIGO"), codigo.trimmed())) return;
    vaiParaUltimo();
    TFuncaoGeral::Mensagem(QStringLiteral("CBO não localizado!"));
}

// Remembers the state and code the record had before any typing; dbedtCodigoExit hands both to
// SaidaCodigo.
void TFrmCadastroCBO::dbedtCodigoEnter()
{
    if (!cdsCBO->Active()) return;
    m_estadoCodigo = cdsCBO->State();
    m_codigoEntrada = cdsCBO->FieldByName(QStringLiteral("CODIGO"))->AsString();
}

// The typed code only says which occupation to show: the code of the record
// it was typed over is given back before the pending changes are offered.
void TFrmCadastroCBO::dbedtCodigoExit()
{
    if (!cdsCBO->Active() || cdsCBO->IsEmpty()) return;
    // Nothing typed into the code: nothing to look for.
    const TField* campo = cdsCBO->FieldByName(QStringLiteral("CODIGO"));
    // In browse state no edit was begun. Otherwise the code is compared with its value before the
    // edit, so a code typed over and then put back starts no search.
    if (cdsCBO->State() == TDataSetState::dsBrowse || campo->AsString() == campo->OldValue().toString()) return;
    QString codigo;
    {
        // The inner block limits the life of janela to the call of SaidaCodigo: it is destroyed
        // before localiza moves the record or shows its message.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsCBO, m_estadoCodigo, QStringLiteral("CODIGO"), m_codigoEntrada);
    }
    localiza(codigo);
}

// Pending changes are settled before the search opens, because the record chosen there replaces
// the current one. An empty result means nothing was chosen and leaves the record where it is.
void TFrmCadastroCBO::spbtnPesqCodClick()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("descricao"), QStringLiteral("Descrição"), QStringLiteral("E"), 310);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("CBO"), QStringLiteral("codigo"), QStringLiteral("descricao"),
                                             QStringLiteral("Select codigo, descricao from cbo order by descricao"), false);
    if (codigo.isEmpty()) return;
    localiza(codigo);
}

// Saves without asking. An EAbort ends the attempt quietly with the record still on screen; after
// success the form goes to the last record.
void TFrmCadastroCBO::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    if (gravou && !SomenteLeitura) vaiParaUltimo();
}

// Cancel drops the edit in progress and CancelUpdates the changes already posted but not applied;
// both are needed to return to the data as loaded.
void TFrmCadastroCBO::btnCancelarClick()
{
    cdsCBO->Cancel();
    cdsCBO->CancelUpdates();
    vaiParaUltimo();
}

// The four buttons differ only in the letter passed: F first, P prior, N next, L last. btnPrior
// and btnNext go along in each call, also for the jumps to either end.
void TFrmCadastroCBO::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCBO, QStringLiteral("F"), true); }
void TFrmCadastroCBO::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCBO, QStringLiteral("P"), true); }
void TFrmCadastroCBO::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCBO, QStringLiteral("N"), true); }
void TFrmCadastroCBO::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCBO, QStringLiteral("L"), true); }
void TFrmCadastroCBO::btnFecharClick() { fechaJanela(); }
