/*
 * Edits the result of a water analysis together with the list of pesticides found in it. The
 * result lives in cdsResultado, which is the base form's dataset, and the pesticides in
 * cdsAgrotoxico, which is loaded for the code of the current result. IniciaRegistro and AposMover
 * bring a record to the screen, the Exit methods look up names and check what was typed, and
 * btnMaisClick and btnMenosClick change the list in memory. Saving goes through ValidaGravacao,
 * which copies the combo boxes into the record, and then Aplica, which writes both datasets.
 * Deleting goes through ConfirmaExclusao, which leaves a flag and a code for Aplica to act on.
 */
#include "cad_resultado.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_resultado);

namespace {
const QString kTabela = QStringLiteral("RESULTADO");
const QString kChave = QStringLiteral("COD");
// Must match the constraint's name in the database, apart from letter case: it is how a second
// result for one analysis is told from a clash on the result's own code.
const QString kUnicaAnalise = QStringLiteral("UQ_RESULTADO_ANALISE");
// Shown from two places: on leaving the analysis field, and after the database has refused the
// save.
const QString kAnaliseInvalida = QStringLiteral("Análise não existe ou já possui resultado registrado");
} // namespace

// Builds the form on top of what the base constructor made: cdsCadastro, the code and name edits
// and the field grid are already there. The order matters, since layout, tab order, bindings and
// connections all use widgets created further up.
Tfrm_resultado::Tfrm_resultado(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsResultado"), QStringLiteral("COD"), QStringLiteral("RESPONSAVEL"))
{
    setObjectName(QStringLiteral("frm_resultado"));
    setWindowTitle(QStringLiteral("Resultado das Análises"));
    // A second name for the base's dataset, not a copy: what is done through one pointer is seen
    // through the other.
    cdsResultado = cdsCadastro;
    cdsResultado->CommandText = QStringLiteral("Select cod, analise, laboratorio, responsavel, data, turbidez, mercurio, fluoreto, "
                                               "coliforme_total, coliforme, obs from Resultado order by cod");
    cdsResultado->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // Tested first and left with a return, so a repeated analysis does not reach the check for
        // an occupied code. A new code could not cure it, because the analysis would still be
        // taken.
        if (e.isUniqueViolation() && e.constraintName.compare(kUnicaAnalise, Qt::CaseInsensitive) == 0) {
            m_analiseComResultado = true;
            return;
        }
        // The flag is handed to AplicaComChaveLivre by Aplica; errors of other kinds go to the
        // common error handler.
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    cdsAgrotoxico = new TClientDataSet(this, QStringLiteral("cdsAgrotoxico"));
    // The parameter is the result's code, filled in by abreAgrotoxicos. The join is there to bring
    // the pesticide's name for the grid.
    cdsAgrotoxico->CommandText = QStringLiteral("select aa.resultado, aa.agrotoxico, a.nome, aa.qtd from anaxagro aa "
                                                "inner join agrotoxico a on a.cod = aa.agrotoxico where aa.resultado = ?");
    // The select reads two tables, so the one to be written is named here. A row is identified by
    // result and pesticide together, which fits the rule that a pesticide appears once per result.
    cdsAgrotoxico->UpdateTableName = QStringLiteral("ANAXAGRO");
    cdsAgrotoxico->SetKeyFields({QStringLiteral("RESULTADO"), QStringLiteral("AGROTOXICO")});
    cdsAgrotoxico->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        Vigilancia::ErroAoAplicar(ds, e, k);
    };

    // The code is not typed by the user: IniciaRegistro proposes it and Aplica may exchange it.
    dbedtCodigo->setReadOnly(true);
    dbedtCodigo->setFocusPolicy(Qt::NoFocus);
    // The base's name edit serves as the responsible person's field; RESPONSAVEL was passed to the
    // base constructor, and no binding is made for it below.
    dbedtResponsavel = dbedtNome;
    dbedtResponsavel->setObjectName(QStringLiteral("dbedtResponsavel"));
    dbedtResponsavel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblNome->setText(QStringLiteral("Responsável:"));
    btnCancelar->setText(QStringLiteral("Cancelar"));

    dbedtAnalise = componente<QLineEdit>(this, "dbedtAnalise");
    dbedtCodLabor = componente<QLineEdit>(this, "dbedtCodLabor");
    for (QLineEdit* e : {dbedtAnalise, dbedtCodLabor}) {
        e->setMaximumWidth(80);
        Vigilancia::SoDigitos(e, 9);
    }
    spbtnPesqAnalise = Vigilancia::BotaoPesquisa(this, "spbtnPesqAnalise", QStringLiteral("..."));
    spbtnPesqLabor = Vigilancia::BotaoPesquisa(this, "spbtnPesqLabor", QStringLiteral("..."));
    spbtnCriaLabor = Vigilancia::BotaoPesquisa(this, "spbtnCriaLabor", QStringLiteral("+"));
    edtNomeLaborat = componente<QLineEdit>(this, "edtNomeLaborat");
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setMaximumWidth(100);
    dbedtTurbidez = componente<QLineEdit>(this, "dbedtTurbidez");
    dbedtMercurio = componente<QLineEdit>(this, "dbedtMercurio");
    dbedtFluoreto = componente<QLineEdit>(this, "dbedtFluoreto");
    for (QLineEdit* e : {dbedtTurbidez, dbedtMercurio, dbedtFluoreto}) {
        e->setMaximumWidth(100);
        Vigilancia::SoDecimal(e, 4);
    }
    // The position in this list is the value stored in COLIFORME_TOTAL and COLIFORME: 0, 1 or 2,
    // with -1 for no choice. Reordering the texts would change the meaning of rows already saved,
    // and a fourth item would also need the upper limit in AposMover raised.
    const QStringList coliformes{QStringLiteral("Não detectado"), QStringLiteral("Presente"), QStringLiteral("Sem informação")};
    cboxTotal = componente<QComboBox>(this, "cboxTotal");
    cboxTermo = componente<QComboBox>(this, "cboxTermo");
    for (QComboBox* c : {cboxTotal, cboxTermo}) {
        c->addItems(coliformes);
        c->setCurrentIndex(-1);
    }
    memo_obs = componente<QPlainTextEdit>(this, "memo_obs");
    // Makes Tab move on to the next field instead of inserting a tab character in the text.
    memo_obs->setTabChangesFocus(true);
    memo_obs->setMaximumHeight(70);
    auto* grpAgro = new QGroupBox(QStringLiteral("  Agrotóxico  "), this);
    edtCodAgrotoxico = componente<QLineEdit>(grpAgro, "edtCodAgrotoxico");
    edtCodAgrotoxico->setMaximumWidth(80);
    Vigilancia::SoDigitos(edtCodAgrotoxico, 9);
    spbtnPesqAgrotox = Vigilancia::BotaoPesquisa(grpAgro, "spbtnPesqAgrotox", QStringLiteral("..."));
    spbtnCriaAgrotox = Vigilancia::BotaoPesquisa(grpAgro, "spbtnCriaAgrotox", QStringLiteral("+"));
    edtNomeAgrotoxico = componente<QLineEdit>(grpAgro, "edtNomeAgrotoxico");
    // The two names are filled from lookups by code, so they take neither typing nor focus.
    for (QLineEdit* e : {edtNomeLaborat, edtNomeAgrotoxico}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edtQuantid = componente<QLineEdit>(grpAgro, "edtQuantid");
    edtQuantid->setMaximumWidth(80);
    Vigilancia::SoDigitos(edtQuantid, 9);
    btnMais = botao<QPushButton>(grpAgro, "btnMais", QStringLiteral("Item"));
    // Both buttons carry the same text, so the accessible name is what tells adding from removing.
    btnMais->setAccessibleName(QStringLiteral("Item +"));
    btnMenos = botao<QPushButton>(grpAgro, "btnMenos", QStringLiteral("Item"));
    btnMenos->setAccessibleName(QStringLiteral("Item -"));
    dbgrdAgrotoxico = componente<QTableView>(grpAgro, "dbgrdAgrotoxico");
    dbgrdAgrotoxico->setAccessibleName(QStringLiteral("Lista de agrotóxicos"));
    dbgrdAgrotoxico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdAgrotoxico->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdAgrotoxico->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdAgrotoxico->horizontalHeader()->setStretchLastSection(true);

    // Taken out of the grid so that they can be put back further down, after the date row.
    gradeCampos->removeWidget(lblNome);
    gradeCampos->removeWidget(dbedtNome);
    int l = 1;
    // Adds one labelled row and advances l, which is captured by reference, so the order of the
    // calls below is the order on screen. The final stretch keeps the widgets to the left.
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        gradeCampos->addWidget(rotulo(texto, primeiro, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        gradeCampos->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Análise:"), dbedtAnalise, {spbtnPesqAnalise});
    linha(QStringLiteral("Laboratório:"), dbedtCodLabor, {spbtnPesqLabor, spbtnCriaLabor, edtNomeLaborat});
    linha(QStringLiteral("Data:"), dbedtData, {});
    gradeCampos->addWidget(lblNome, l, 0);
    gradeCampos->addWidget(dbedtNome, l++, 1);
    linha(QStringLiteral("Turbidez:"), dbedtTurbidez,
          {rotulo(QStringLiteral("Mercúrio:"), dbedtMercurio, this), dbedtMercurio, rotulo(QStringLiteral("Fluoreto:"), dbedtFluoreto, this),
           dbedtFluoreto});
    linha(QStringLiteral("Colif. Total:"), cboxTotal, {rotulo(QStringLiteral("Colif. Term.:"), cboxTermo, this), cboxTermo});
    gradeCampos->addWidget(rotulo(QStringLiteral("Observações:"), memo_obs, this), l, 0);
    gradeCampos->addWidget(memo_obs, l++, 1);
    auto* ga = new QGridLayout(grpAgro);
    auto* ha = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodAgrotoxico, spbtnPesqAgrotox, spbtnCriaAgrotox, edtNomeAgrotoxico})
        ha->addWidget(w);
    ga->addWidget(rotulo(QStringLiteral("Agrotóxico:"), edtCodAgrotoxico, grpAgro), 0, 0);
    ga->addLayout(ha, 0, 1);
    auto* hq = new QHBoxLayout;
    hq->addWidget(edtQuantid);
    hq->addWidget(btnMais);
    hq->addWidget(btnMenos);
    hq->addStretch();
    ga->addWidget(rotulo(QStringLiteral("Quantidade:"), edtQuantid, grpAgro), 1, 0);
    ga->addLayout(hq, 1, 1);
    ga->addWidget(dbgrdAgrotoxico, 2, 0, 1, 2);
    // The cast is unchecked and relies on the base form's top layout being a QVBoxLayout; if the
    // base changes its layout type, this line must change too.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->insertWidget(1, grpAgro);
    // Tab order is set pair by pair, each widget after the one before it, so 16 entries give 15
    // calls. A new field has to be inserted at its place in this array.
    QWidget* ordem[] = {dbedtAnalise, dbedtCodLabor, dbedtData, dbedtNome, dbedtTurbidez, dbedtMercurio, dbedtFluoreto, cboxTotal,
                        cboxTermo, memo_obs, edtCodAgrotoxico, edtQuantid, btnMais, btnMenos, dbgrdAgrotoxico, btnGravar};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // The combo boxes are not bound: AposMover reads their columns and ValidaGravacao writes them.
    // The pesticide code and quantity are not bound either, and btnMaisClick copies them into a
    // new row.
    DataBinding::bindEdit(dbedtAnalise, cdsResultado, QStringLiteral("ANALISE"));
    DataBinding::bindEdit(dbedtCodLabor, cdsResultado, QStringLiteral("LABORATORIO"));
    DataBinding::bindEdit(dbedtData, cdsResultado, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtTurbidez, cdsResultado, QStringLiteral("TURBIDEZ"));
    DataBinding::bindEdit(dbedtMercurio, cdsResultado, QStringLiteral("MERCURIO"));
    DataBinding::bindEdit(dbedtFluoreto, cdsResultado, QStringLiteral("FLUORETO"));
    DataBinding::bindMemo(memo_obs, cdsResultado, QStringLiteral("OBS"));
    // RESULTADO is left out of the columns, as it is the same code for the whole list.
    m_modeloAgro = new TDataSetModel(cdsAgrotoxico, dbgrdAgrotoxico);
    m_modeloAgro->SetColumns({QStringLiteral("AGROTOXICO"), QStringLiteral("NOME"), QStringLiteral("QTD")},
                             {QStringLiteral("Agrotóx."), QStringLiteral("Descrição do Agrotóxico"), QStringLiteral("Quant")});
    dbgrdAgrotoxico->setModel(m_modeloAgro);
    for (QComboBox* c : {cboxTotal, cboxTermo})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this] {
            if (!SomenteLeitura && cdsResultado->Active() && !TFuncaoGeral::EmEdicao(cdsResultado)) cdsResultado->Edit();
        });
    // The Exit methods run from eventFilter, so a field whose exit needs handling must be added
    // both here and there.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtAnalise, dbedtCodLabor, dbedtData, edtCodAgrotoxico})
        w->installEventFilter(this);
    connect(spbtnPesqAnalise, &QToolButton::clicked, this, &Tfrm_resultado::spbtnPesqAnaliseClick);
    connect(spbtnPesqLabor, &QToolButton::clicked, this, &Tfrm_resultado::spbtnPesqLaborClick);
    connect(spbtnCriaLabor, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmLaboratorio"), 0, 0, 0); });
    connect(spbtnPesqAgrotox, &QToolButton::clicked, this, &Tfrm_resultado::spbtnPesqAgrotoxClick);
    connect(spbtnCriaAgrotox, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frm_agrotoxico"), 0, 0, 0); });
    connect(btnMais, &QPushButton::clicked, this, &Tfrm_resultado::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &Tfrm_resultado::btnMenosClick);
}

// Turns shortcut keys into button clicks and focus losses into Exit calls. A handled key returns
// true and stops there, while a focus loss still goes on to the base and to the widget itself,
// which needs it for its own work.
bool Tfrm_resultado::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // The analysis has a search button but no create button, so its key is tested here instead
        // of going through TeclaBotoes.
        if (watched == dbedtAnalise && k == Qt::Key_F2) {
            spbtnPesqAnalise->click();
            return true;
        }
        if (watched == dbedtCodLabor && Vigilancia::TeclaBotoes(k, spbtnPesqLabor, spbtnCriaLabor)) return true;
        if (watched == edtCodAgrotoxico && Vigilancia::TeclaBotoes(k, spbtnPesqAgrotox, spbtnCriaAgrotox)) return true;
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtAnalise) dbedtAnaliseExit();
        else if (watched == dbedtCodLabor) dbedtCodLaborExit();
        else if (watched == dbedtData) dbedtDataExit();
        else if (watched == edtCodAgrotoxico) edtCodAgrotoxicoExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void Tfrm_resultado::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    // Runs after the base's FormShow so that this visibility is the one that stands: a read-only
    // form offers neither saving nor deleting.
    for (QPushButton* b : {btnGravar, btnExcluir}) b->setVisible(!SomenteLeitura);
}

// Starts a new result with default values. Without an open dataset it does nothing.
void Tfrm_resultado::IniciaRegistro()
{
    if (!cdsResultado->Active()) return;
    cdsResultado->Append();
    // The code is provisional, as another workstation may save the same one first; Aplica deals
    // with that.
    cdsResultado->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    // The session's date is preferred, and the computer's date is used when there is no data
    // module or its date is not valid.
    cdsResultado->SetValue(QStringLiteral("DATA"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
    // Stored as -1 and not left null, because AposMover shows a null column as the first item,
    // which would look like a choice the user had made.
    cdsResultado->SetValue(QStringLiteral("COLIFORME_TOTAL"), -1);
    cdsResultado->SetValue(QStringLiteral("COLIFORME"), -1);
    // Drops the row being edited, then the pending changes, then the data. AposMover keeps a list
    // that still has changes, so without this step the previous result's pesticides would stay
    // under the new code.
    if (cdsAgrotoxico->Active()) {
        cdsAgrotoxico->Cancel();
        cdsAgrotoxico->CancelUpdates();
        cdsAgrotoxico->Close();
    }
    AposMover();
    cboxTotal->setCurrentIndex(-1);
    cboxTermo->setCurrentIndex(-1);
    FocaControle(dbedtAnalise);
}

// Reloads the list for the current result. With no record it passes -1, so the query still runs
// and the dataset ends up open, with its columns available to the grid and to btnMaisClick.
void Tfrm_resultado::abreAgrotoxicos()
{
    const QString codigo = cdsResultado->Active() && !cdsResultado->IsEmpty() ? cdsResultado->FieldByName(kChave)->AsString() : QString();
    cdsAgrotoxico->Close();
    cdsAgrotoxico->SetParams({codigo.isEmpty() ? qint64(-1) : codigo.toLongLong()});
    cdsAgrotoxico->Open();
}

// A stored -1 shows no choice, an empty column the first item.
void Tfrm_resultado::AposMover()
{
    // Called directly because moving to another record causes no focus loss, and the laboratory's
    // name would otherwise stay that of the previous record.
    dbedtCodLaborExit();
    const bool tem = cdsResultado->Active() && !cdsResultado->IsEmpty();
    const auto mostra = [this, tem](QComboBox* c, const char* campo) {
        const QVariant v = tem ? cdsResultado->FieldByName(QLatin1String(campo))->Value() : QVariant();
        // Null gives 0, a value outside 0 to 2 gives -1, and the rest is used as the index: a
        // stored 2 selects the third item, a stored 5 selects nothing. With no record the value is
        // null too, so the first item appears.
        c->setCurrentIndex(v.isNull() ? 0 : v.toInt() < 0 || v.toInt() > 2 ? -1 : v.toInt());
    };
    mostra(cboxTotal, "COLIFORME_TOTAL");
    mostra(cboxTermo, "COLIFORME");
    // Reloading would throw away lines that were added or removed but not yet saved, so a list
    // with changes is left as it is.
    if (!cdsAgrotoxico->Active() || cdsAgrotoxico->ChangeCount() == 0) abreAgrotoxicos();
}

// An analysis that has a result already is refused, unless that result is
// the one on screen.
void Tfrm_resultado::dbedtAnaliseExit()
{
    const QString codigo = dbedtAnalise->text().trimmed();
    if (codigo.isEmpty() || !cdsResultado->Active()) return;
    // The record's own code is excluded from the search for taken analyses. If result 7 belongs to
    // analysis 12, typing 12 in result 7 is accepted, while typing it in result 8 brings the
    // message.
    const qint64 proprio = cdsResultado->FieldByName(kChave)->AsLargeInt();
    QVariant achou;
    try {
        achou = dmConexao->SQLConexao.selectValue(
            QStringLiteral("select cod from analise where cod not in (select analise from resultado where analise is not null "
                           "and cod <> ?) and cod = ?"),
            {proprio, codigo.toLongLong()});
    } catch (const DbError&) {
    }
    // This warns and leaves the text in place; what stops a duplicate at saving is the unique
    // constraint handled in Aplica.
    if (!achou.isValid()) TFuncaoGeral::Mensagem(kAnaliseInvalida, dbedtAnalise);
}

// Shared by the focus loss, the laboratory search and AposMover, so the name follows the code
// whichever way the code changed.
void Tfrm_resultado::dbedtCodLaborExit()
{
    edtNomeLaborat->setText(Vigilancia::NomeDoCodigo(
        QStringLiteral("select nome_laboratorios as nome from laboratorios where codi_laboratorios = ?"), dbedtCodLabor->text()));
}

void Tfrm_resultado::dbedtDataExit()
{
    // Text on screen while the bound field is null means that the text did not become a date. An
    // empty edit is let through here and caught by ValidaGravacao.
    if (!dbedtData->text().trimmed().isEmpty() && cdsResultado->Active() && cdsResultado->FieldByName(QStringLiteral("DATA"))->IsNull())
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), dbedtData);
}

void Tfrm_resultado::edtCodAgrotoxicoExit()
{
    edtNomeAgrotoxico->setText(
        Vigilancia::NomeDoCodigo(QStringLiteral("select nome from agrotoxico where cod = ?"), edtCodAgrotoxico->text()));
}

void Tfrm_resultado::spbtnPesqAnaliseClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Local de Coleta"), QStringLiteral("E"), 300);
    // Offers analyses without a result, ordered by date. The current record's own analysis is not
    // excepted here, so once saved it no longer appears in the list, although typing its code is
    // still accepted. The inner join also leaves out an analysis that has no matching sampling
    // place.
    if (p->Pesquisa(QStringLiteral("Local de Coleta"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                    QStringLiteral("select a.cod, a.data, p.nome, a.responsavel from analise a join poco p on p.cod = a.poco "
                                   "where a.cod not in (select analise from resultado where analise is not null) order by a.data"),
                    false)
            .isEmpty())
        return;
    // Reached after a choice; an empty answer has already returned, leaving the record untouched.
    TFuncaoConfig::PreencheCampoPesquisa(cdsResultado, dbedtAnalise, dbedtCodLabor);
}

void Tfrm_resultado::spbtnPesqLaborClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Laboratorio"), QStringLiteral("E"), 300);
    if (p->Pesquisa(QStringLiteral("Laboratorio"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                    QStringLiteral("Select Codi_Laboratorios as Cod, Nome_Laboratorios as Nome from laboratorios"
                                   " order by nome_laboratorios"),
                    false)
            .isEmpty())
        return;
    TFuncaoConfig::PreencheCampoPesquisa(cdsResultado, dbedtCodLabor, dbedtResponsavel);
    // The code was filled in by the program, so the name is looked up here without waiting for the
    // field to lose focus.
    dbedtCodLaborExit();
}

void Tfrm_resultado::spbtnPesqAgrotoxClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Agrotóxico"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Agrotóxico"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Cod, Nome from Agrotoxico order by Nome"), false);
    if (c.isEmpty()) return;
    // This edit is not bound to a dataset, so the code goes straight into it and the name lookup
    // is called by hand.
    edtCodAgrotoxico->setText(c);
    edtCodAgrotoxicoExit();
    FocaControle(edtQuantid);
}

// A pesticide already in the list, stored or still pending, is refused.
void Tfrm_resultado::btnMaisClick()
{
    // A line needs the result's code as half of its key, so nothing is added while the code is
    // blank.
    if (SomenteLeitura || dbedtCodigo->text().trimmed().isEmpty()) return;
    const QString agro = edtCodAgrotoxico->text().trimmed();
    if (agro.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Agrotóxico deve ser informado"), edtCodAgrotoxico);
        return;
    }
    if (edtQuantid->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informar a quantidade apresentada na análise"), edtQuantid);
        return;
    }
    if (!cdsAgrotoxico->Active()) abreAgrotoxicos();
    // The column's position is found once, and the loop then reads each row by number without
    // moving the dataset's current record.
    const int col = cdsAgrotoxico->FieldByName(QStringLiteral("AGROTOXICO"))->Index();
    for (int i = 0; i < cdsAgrotoxico->RecordCount(); ++i) {
        // Compared as numbers, so typing 007 finds a stored 7.
        if (cdsAgrotoxico->RowValue(i, col).toLongLong() == agro.toLongLong()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Esse Agrotóxico já foi inserido"), edtCodAgrotoxico);
            return;
        }
    }
    cdsAgrotoxico->CheckBrowseMode();
    cdsAgrotoxico->Append();
    // Takes the code on screen, which for a new result is still provisional; trocaCodigo in Aplica
    // rewrites it if the code changes.
    cdsAgrotoxico->SetValue(QStringLiteral("RESULTADO"), dbedtCodigo->text().trimmed().toLongLong());
    cdsAgrotoxico->SetValue(QStringLiteral("AGROTOXICO"), agro.toLongLong());
    // Filled in so that the grid can show the name at once, without reading the list again from
    // the database.
    cdsAgrotoxico->SetValue(QStringLiteral("NOME"), edtNomeAgrotoxico->text());
    cdsAgrotoxico->SetValue(QStringLiteral("QTD"), edtQuantid->text().trimmed().toLongLong());
    // The line is now in memory; it reaches the database when the form is saved through Aplica.
    cdsAgrotoxico->Post();
    edtCodAgrotoxico->clear();
    edtNomeAgrotoxico->clear();
    edtQuantid->clear();
    FocaControle(edtCodAgrotoxico);
}

void Tfrm_resultado::btnMenosClick()
{
    if (SomenteLeitura || dbedtCodigo->text().trimmed().isEmpty() || !cdsAgrotoxico->Active() || cdsAgrotoxico->IsEmpty()) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    const QModelIndex atual = dbgrdAgrotoxico->currentIndex();
    // Grid rows count from 0 and records from 1, so the first row is record 1. With no row
    // selected in the grid, the dataset's own current record is the one removed.
    if (atual.isValid()) cdsAgrotoxico->SetRecNo(atual.row() + 1);
    // Removed from memory for now; the stored row goes when the result is saved.
    cdsAgrotoxico->Delete();
}

// Checks the required fields one by one and stops at the first empty one, passing its edit along
// with the message. The measurements and the pesticide list may be empty.
bool Tfrm_resultado::ValidaGravacao()
{
    if (cdsResultado->FieldByName(QStringLiteral("ANALISE"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Análise Vazio"), dbedtAnalise);
        return false;
    }
    if (cdsResultado->FieldByName(QStringLiteral("DATA"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Data Vazio"), dbedtData);
        return false;
    }
    if (cdsResultado->FieldByName(QStringLiteral("LABORATORIO"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Laboratório Vazio"), dbedtCodLabor);
        return false;
    }
    if (cdsResultado->FieldByName(QStringLiteral("RESPONSAVEL"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Responsável Vazio"), dbedtResponsavel);
        return false;
    }
    // The combo values are copied after the checks, so a refused save does not change the record.
    // SetValue needs the dataset in edit mode, which it may not be in if no bound field was
    // touched.
    if (!TFuncaoGeral::EmEdicao(cdsResultado)) cdsResultado->Edit();
    cdsResultado->SetValue(QStringLiteral("COLIFORME_TOTAL"), cboxTotal->currentIndex());
    cdsResultado->SetValue(QStringLiteral("COLIFORME"), cboxTermo->currentIndex());
    return true;
}

// The result with its pesticides in one transaction (its deletion too); a
// new result whose code another workstation took meanwhile takes the next
// free one, its pesticides following it. A second result for one analysis
// is refused.
bool Tfrm_resultado::Aplica()
{
    if (m_excluindo) {
        // Cleared before the attempt, so that a deletion that fails does not turn the next save
        // into another deletion.
        m_excluindo = false;
        try {
            auto tr = dmConexao->SQLConexao.startTransaction();
            // The pesticides go first because their rows refer to the result; with a foreign key,
            // the reverse order would be refused.
            tr->execute(QStringLiteral("delete from anaxagro where resultado = ?"), {m_codigoExcluir});
            tr->execute(QStringLiteral("delete from resultado where cod = ?"), {m_codigoExcluir});
            tr->commit();
        } catch (const DbError& e) {
            Vigilancia::ErroAoGravar(e, QStringLiteral("RESULTADO"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
            return false;
        }
        // The rows were deleted by direct SQL, so the dataset's pending changes are settled here
        // and not sent again by a later ApplyUpdates.
        cdsResultado->MergeChangeLog();
        cdsAgrotoxico->Close();
        return true;
    }
    // Moves the pesticide lines to the new code. If the result was 57 and becomes 58, each line
    // with RESULTADO 57 is edited to 58, and lines with another code are skipped.
    const auto trocaCodigo = [this](const QVariant& anterior, const QVariant& nova) {
        for (int i = 1; i <= cdsAgrotoxico->RecordCount(); ++i) {
            cdsAgrotoxico->SetRecNo(i);
            if (cdsAgrotoxico->FieldByName(QStringLiteral("RESULTADO"))->AsLargeInt() != anterior.toLongLong()) continue;
            cdsAgrotoxico->Edit();
            cdsAgrotoxico->SetValue(QStringLiteral("RESULTADO"), nova);
            cdsAgrotoxico->Post();
        }
        return true;
    };
    // The reconcile handler sets this flag but does not clear it, so a value left from an earlier
    // attempt has to be removed first.
    m_analiseComResultado = false;
    bool ok = false;
    try {
        QList<TClientDataSet*> conjuntos{cdsResultado};
        // The list may be closed, and then the result is applied alone.
        if (cdsAgrotoxico->Active()) conjuntos << cdsAgrotoxico;
        // Receives the conflict flag, the way to apply, the way to get a new code and the way to
        // carry that code to the lines. If 57 was taken meanwhile, the handler raises
        // m_conflitoChave, the next code is fetched and trocaCodigo runs before the new attempt.
        ok = AplicaComChaveLivre(
            cdsResultado, kChave, m_conflitoChave, [conjuntos] { return TClientDataSet::ApplyUpdates(conjuntos); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); }, trocaCodigo);
    } catch (const DbError&) {
        ok = false;
    }
    if (!ok && m_analiseComResultado) {
        m_analiseComResultado = false;
        // Puts the record back into edit mode so that the user can correct the analysis number and
        // save again without retyping the rest.
        cdsResultado->Edit();
        TFuncaoGeral::Mensagem(kAnaliseInvalida, dbedtAnalise);
    }
    return ok;
}

bool Tfrm_resultado::ConfirmaExclusao()
{
    // CancelaExclusao answers true when the user backs out, hence the negation. The flag tells
    // Aplica to delete instead of save.
    m_excluindo = !TFuncaoGeral::CancelaExclusao();
    // Kept aside because Aplica deletes by this code and so does not depend on which record is
    // current by then.
    m_codigoExcluir = cdsResultado->FieldByName(kChave)->AsLargeInt();
    return m_excluindo;
}

// Gives the base the code the user picked, or an empty string when the search returns none. Rows
// are ordered by the responsible person's name, with date and analysis shown to tell apart results
// of the same person.
QString Tfrm_resultado::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 55);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("analise"), QStringLiteral("Análise"), QStringLiteral("C"), 55);
    p->AdicionaColuna(QStringLiteral("Responsavel"), QStringLiteral("Nome do Responsável"), QStringLiteral("E"), 200);
    return p->Pesquisa(QStringLiteral("Resultado"), QStringLiteral("Cod"), QStringLiteral("Responsavel"),
                       QStringLiteral("Select cod, data, analise, responsavel from Resultado order by responsavel"), false);
}
