/*
 * Edits the places where exams are done, together with each place's monthly quotas per health
 * unit. The place lives in cdsLocal and its quota rows in cdsValorex; edits to both stay in memory
 * until Aplica writes them in one transaction. Each move to another place goes through AposMover,
 * which looks up the names beside the codes and reloads the quotas, unless some quota change is
 * still pending. That is why paths that throw work away call cancelaTudo first and AposMover
 * afterwards. The quota edits are a scratch line: only btnMaisClick turns them into a row.
 */
#include "UExame_Local.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UExamesCad.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralSQL.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"
#include "UTerritorio.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExame_Local);

namespace {
// The table and key are named once because the next free code, the test for a taken code and the
// retry in Aplica must all speak of the same column.
const QString kTabela = QStringLiteral("LOCAL_EXAME");
const QString kChave = QStringLiteral("CODIGO");
const QString kCompetenciaVazia = QStringLiteral("  /    ");

// Takes the session's date while it is valid and falls back to the workstation's clock otherwise.
// The month filter and the month proposed in mskCompetencia both use it, so they agree on what the
// current month is.
QDate dataSessao() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }
} // namespace

TfrmExame_Local::TfrmExame_Local(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsLocal"), QStringLiteral("CODIGO"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmExame_Local"));
    setWindowTitle(QStringLiteral("Cadastro de Local de Exames"));
    // A second name for the dataset of the base class, not a second dataset: what the base does to
    // cdsCadastro happens to cdsLocal.
    cdsLocal = cdsCadastro;
    cdsLocal->CommandText = QStringLiteral(
        "select CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, QTDIARIA_NORMAL, QTDIARIA_EMERG, NUMERO, FONE "
        "from LOCAL_EXAME order by CODIGO");
    // A code already taken is only flagged here, with no message, because Aplica hands the flag to
    // AplicaComChaveLivre, which can try again with another code. Other errors go to the usual
    // reconcile handling.
    cdsLocal->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    // The quota rows of the place shown, newest month first.
    cdsValorex = new TClientDataSet(this, QStringLiteral("cdsValorex"));
    // COMP holds the month as the number yyyymm, and COMPTEXTO is its readable form: 202403 gives
    // mod 3, padded to "03", and 202403 / 100 = 2024, so "03/2024". The left join keeps a quota
    // row in the list even when its unit is not found in UPS.
    cdsValorex->CommandText = QStringLiteral(
        "select v.LOCAL, v.UPS, u.NFAN, v.COMP, "
        "lpad(mod(v.COMP, 100), 2, '0') || '/' || cast(v.COMP / 100 as varchar(4)) as COMPTEXTO, "
        "v.VALOR, v.QTDE, v.USUARIO_COD "
        "from VALOREX1 v left join UPS u on u.COD = v.UPS where v.LOCAL = :LOCAL order by v.COMP desc, u.NFAN desc");
    cdsValorex->UpdateTableName = QStringLiteral("VALOREX1");
    // Place, month and unit together identify a quota row, the same combination btnMaisClick
    // refuses to repeat. NFAN comes from the join and COMPTEXTO from an expression, so both must
    // stay out of the SQL that writes VALOREX1.
    cdsValorex->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("LOCAL"), QStringLiteral("COMP"), QStringLiteral("UPS")});
        ds.FieldByName(QStringLiteral("NFAN"))->InUpdate = false;
        ds.FieldByName(QStringLiteral("COMPTEXTO"))->InUpdate = false;
    };
    cdsValorex->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };
    if (dmConexao) cdsValorex->SetConnection(&dmConexao->SQLConexao);

    dbedtCodigo->setToolTip(QStringLiteral("Código do Local de Exames"));
    ExamesCad::SoDigitos(dbedtCodigo);
    dbedtNome->setMaxLength(100);
    // Builds a code edit and the name field next to it. The name is not bound to the dataset: the
    // matching Exit method fills it from the code, so code that changes the edit by program must
    // call that method too.
    auto codigoNome = [this](const char* cod, const char* nome, const QString& acessivel, QLineEdit*& c, QLineEdit*& n) {
        c = componente<QLineEdit>(this, cod);
        c->setMaximumWidth(90);
        ExamesCad::SoDigitos(c);
        n = Territorio::campoNome(this, nome, acessivel);
    };
    codigoNome("dbedtEndereco", "edtNomeEndereco", QStringLiteral("Nome do logradouro"), dbedtEndereco, edtNomeEndereco);
    codigoNome("dbedtBairro", "edtNomeBairro", QStringLiteral("Nome do bairro"), dbedtBairro, edtNomeBairro);
    codigoNome("dbedtCidade", "edtNomeCidade", QStringLiteral("Nome do município"), dbedtCidade, edtNomeCidade);
    spbtnPesqLograd = botao<QToolButton>(this, "spbtnPesqLograd", QStringLiteral("..."));
    spbtnCriaLograd = botao<QToolButton>(this, "spbtnCriaLograd", QStringLiteral("+"));
    spbtnPesqBairro = botao<QToolButton>(this, "spbtnPesqBairro", QStringLiteral("..."));
    spbtnCriaBairro = botao<QToolButton>(this, "spbtnCriaBairro", QStringLiteral("+"));
    spbtnPesqMunic = botao<QToolButton>(this, "spbtnPesqMunic", QStringLiteral("..."));
    spbtnCriaMunic = botao<QToolButton>(this, "spbtnCriaMunic", QStringLiteral("+"));
    dbedtNumero = componente<QLineEdit>(this, "dbedtNumero");
    dbedtNumero->setMaximumWidth(90);
    ExamesCad::SoDigitos(dbedtNumero, 10);
    dbedtFone = componente<QLineEdit>(this, "dbedtFone");
    dbedtFone->setMaximumWidth(140);
    ExamesCad::SoDigitos(dbedtFone, 20);
    dbedtNormal = componente<QLineEdit>(this, "dbedtNormal");
    dbedtEmerg = componente<QLineEdit>(this, "dbedtEmerg");
    for (QLineEdit* e : {dbedtNormal, dbedtEmerg}) {
        e->setMaximumWidth(70);
        ExamesCad::SoDigitos(e, 6);
    }
    // The label goes in column 0, and the edit with its companions shares one horizontal layout in
    // column 1, so rows with different numbers of widgets still line up.
    auto linha = [this](int row, const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        gradeCampos->addWidget(rotulo(texto, primeiro, this), row, 0);
        auto* l = new QHBoxLayout;
        l->addWidget(primeiro);
        for (QWidget* w : resto) l->addWidget(w);
        gradeCampos->addLayout(l, row, 1);
    };
    linha(2, QStringLiteral("Municipio:"), dbedtCidade, {spbtnPesqMunic, spbtnCriaMunic, edtNomeCidade});
    linha(3, QStringLiteral("Bairro:"), dbedtBairro, {spbtnPesqBairro, spbtnCriaBairro, edtNomeBairro});
    linha(4, QStringLiteral("Logradouro:"), dbedtEndereco, {spbtnPesqLograd, spbtnCriaLograd, edtNomeEndereco});
    auto* lblFone = rotulo(QStringLiteral("Telefone:"), dbedtFone, this);
    linha(5, QStringLiteral("Número:"), dbedtNumero, {lblFone, dbedtFone});
    auto* grpDiarias = new QGroupBox(QStringLiteral(" Cotas Diárias de pacientes"), this);
    auto* ld = new QHBoxLayout(grpDiarias);
    ld->addWidget(rotulo(QStringLiteral("Normal:"), dbedtNormal, this));
    ld->addWidget(dbedtNormal);
    ld->addWidget(rotulo(QStringLiteral("Emergência:"), dbedtEmerg, this));
    ld->addWidget(dbedtEmerg);
    ld->addStretch();
    gradeCampos->addWidget(grpDiarias, 6, 0, 1, 2);

    auto* grpCotas = new QGroupBox(QStringLiteral(" Cotas mensais das unidades "), this);
    // The edits of this group are not bound to cdsValorex. What is typed in them reaches the
    // dataset only through btnMaisClick.
    edtUnidade = componente<QLineEdit>(this, "edtUnidade");
    edtUnidade->setMaximumWidth(70);
    ExamesCad::SoDigitos(edtUnidade);
    edtNomeUnidade = Territorio::campoNome(this, "edtNomeUnidade", QStringLiteral("Nome da unidade"));
    spbtnPesqUnidade = botao<QToolButton>(this, "spbtnPesqUnidade", QStringLiteral("..."));
    mskCompetencia = componente<QLineEdit>(this, "mskCompetencia");
    // The mask fixes the slash as the third character, which btnMaisClick relies on when it cuts
    // the month and year out by position.
    mskCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    mskCompetencia->setMaximumWidth(80);
    edtValor = componente<QLineEdit>(this, "edtValor");
    edtValor->setMaximumWidth(100);
    ExamesCad::SoValor(edtValor);
    edtQtde = componente<QLineEdit>(this, "edtQtde");
    edtQtde->setMaximumWidth(70);
    ExamesCad::SoDigitos(edtQtde);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    chkCompetAtual = botao<QCheckBox>(this, "chkCompetAtual", QStringLiteral("Compet.Atual"));
    grdCotas = Territorio::grade(this, "grdCotas", cdsValorex, m_modeloCotas,
                                 {QStringLiteral("COMPTEXTO"), QStringLiteral("UPS"), QStringLiteral("NFAN"),
                                  QStringLiteral("VALOR"), QStringLiteral("QTDE")},
                                 {QStringLiteral("Compet."), QStringLiteral("UPS"), QStringLiteral("Nome da UPS"),
                                  QStringLiteral("Valor"), QStringLiteral("Qtde")});
    grdCotas->setAccessibleName(QStringLiteral("Cotas"));
    // Without a focus policy these buttons stay out of the tab chain, and a click on one leaves
    // the focus in the edit instead of setting off its exit lookup.
    for (QToolButton* b : {spbtnPesqLograd, spbtnCriaLograd, spbtnPesqBairro, spbtnCriaBairro, spbtnPesqMunic, spbtnCriaMunic,
                           spbtnPesqUnidade})
        b->setFocusPolicy(Qt::NoFocus);
    auto* gc = new QVBoxLayout(grpCotas);
    auto* c1 = new QHBoxLayout;
    c1->addWidget(rotulo(QStringLiteral("Unidade"), edtUnidade, this));
    c1->addWidget(edtUnidade);
    c1->addWidget(spbtnPesqUnidade);
    c1->addWidget(edtNomeUnidade);
    auto* c2 = new QHBoxLayout;
    c2->addWidget(rotulo(QStringLiteral("Competência"), mskCompetencia, this));
    c2->addWidget(mskCompetencia);
    c2->addWidget(rotulo(QStringLiteral("Valor"), edtValor, this));
    c2->addWidget(edtValor);
    c2->addWidget(rotulo(QStringLiteral("Qtde"), edtQtde, this));
    c2->addWidget(edtQtde);
    c2->addStretch();
    c2->addWidget(btnMais);
    c2->addWidget(btnMenos);
    gc->addLayout(c1);
    gc->addLayout(c2);
    gc->addWidget(grdCotas);
    gc->addWidget(chkCompetAtual);
    // The cast is unchecked, so the base window must keep a QVBoxLayout as its main layout. The
    // stretch of 1 lets the quota group take up spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, grpCotas, 1);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));

    QWidget* ordem[] = {dbedtCodigo, dbedtNome,  dbedtCidade, dbedtBairro, dbedtEndereco, dbedtNumero, dbedtFone,
                        dbedtNormal, dbedtEmerg, edtUnidade,  mskCompetencia, edtValor,   edtQtde,     btnMais,
                        btnMenos,    grdCotas,   chkCompetAtual, btnGravar};
    // Chains each widget to the one before it, so the array order is the tab order. A new edit has
    // to be added to the array at its place.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // Bound edits read and write the current record of cdsLocal, which is why ValidaGravacao can
    // check the fields rather than the edits.
    DataBinding::bindEdit(dbedtEndereco, cdsLocal, QStringLiteral("ENDERECO"));
    DataBinding::bindEdit(dbedtNumero, cdsLocal, QStringLiteral("NUMERO"));
    DataBinding::bindEdit(dbedtBairro, cdsLocal, QStringLiteral("BAIRRO"));
    DataBinding::bindEdit(dbedtCidade, cdsLocal, QStringLiteral("CIDADE"));
    DataBinding::bindEdit(dbedtFone, cdsLocal, QStringLiteral("FONE"));
    DataBinding::bindEdit(dbedtNormal, cdsLocal, QStringLiteral("QTDIARIA_NORMAL"));
    DataBinding::bindEdit(dbedtEmerg, cdsLocal, QStringLiteral("QTDIARIA_EMERG"));
    // Only the widgets in this list send their events to eventFilter; a new branch there for
    // another edit also needs its entry here.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtEndereco, dbedtBairro, dbedtCidade, edtUnidade, mskCompetencia})
        w->installEventFilter(this);
    connect(spbtnPesqLograd, &QToolButton::clicked, this, &TfrmExame_Local::spbtnPesqLogradClick);
    connect(spbtnPesqBairro, &QToolButton::clicked, this, &TfrmExame_Local::spbtnPesqBairroClick);
    connect(spbtnPesqMunic, &QToolButton::clicked, this, &TfrmExame_Local::spbtnPesqMunicClick);
    connect(spbtnCriaLograd, &QToolButton::clicked, this, [this] { abreCadastro(QStringLiteral("frmLogradouro")); });
    connect(spbtnCriaBairro, &QToolButton::clicked, this, [this] { abreCadastro(QStringLiteral("frmBairro")); });
    connect(spbtnCriaMunic, &QToolButton::clicked, this, [this] { abreCadastro(QStringLiteral("frmMunicipio")); });
    connect(spbtnPesqUnidade, &QToolButton::clicked, this, &TfrmExame_Local::spbtnPesqUnidadeClick);
    connect(chkCompetAtual, &QCheckBox::toggled, this, &TfrmExame_Local::chkCompetAtualClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmExame_Local::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmExame_Local::btnMenosClick);
    // Drops the connections these two buttons already have to this window, so that one click does
    // not run both the inherited action and the one below. It has to come before the new connects,
    // since it would remove those as well.
    disconnect(btnCancelar, nullptr, this, nullptr);
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmExame_Local::btnCancelarLocalClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmExame_Local::btnExcluirLocalClick);
}

QString TfrmExame_Local::TituloPerguntaSalvar() const { return TdmGeral::TituloSistema(); }

void TfrmExame_Local::abreCadastro(const QString& nome)
{
    TFuncaoConfig::AbreForm(nome, dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 2);
}

// Handles the search keys on the code edits and the work done on entering or leaving a field.
// Focus events are passed on to the base class after being handled; only a key that was used up
// stops here.
bool TfrmExame_Local::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            const bool maiuscula = dmConexao && dmConexao->LetraMaiuscula == 1;
            if (watched == dbedtCidade) TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmMunicipio"), spbtnPesqMunic, k, maiuscula);
            else if (watched == dbedtBairro) TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmBairro"), spbtnPesqBairro, k, maiuscula);
            else if (watched == dbedtEndereco)
                TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmLogradouro"), spbtnPesqLograd, k, maiuscula);
            else if (watched == edtUnidade && k == Qt::Key_F2) {
                spbtnPesqUnidade->click();
                k = 0;
            }
            // A k of 0 means the key has been used, so the event is swallowed and neither the edit
            // nor the base filter sees it.
            if (k == 0) return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == mskCompetencia) {
        mskCompetenciaEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtEndereco) dbedtEnderecoExit();
        else if (watched == dbedtBairro) dbedtBairroExit();
        else if (watched == dbedtCidade) dbedtCidadeExit();
        else if (watched == edtUnidade) edtUnidadeExit();
        else if (watched == mskCompetencia) mskCompetenciaExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// The month is left alone, since only the unit, its name, the value and the quantity belong to the
// item just added.
void TfrmExame_Local::limpaCota()
{
    for (QLineEdit* e : {edtUnidade, edtNomeUnidade, edtValor, edtQtde}) e->clear();
}

// Opens a new record with the next code already filled in. That code is only a proposal: nothing
// reserves it, and Aplica deals with the case where it is taken before the save.
void TfrmExame_Local::IniciaRegistro()
{
    if (!cdsLocal->Active()) return;
    cdsLocal->Insert();
    cdsLocal->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    // The town of the first PREFEITURA row is the default. If the query fails, the value stays
    // null and the town starts blank, which ValidaGravacao will not let through.
    QVariant cidade;
    try {
        cidade = dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 CIDADE from PREFEITURA"));
    } catch (const DbError&) {
    }
    cdsLocal->SetValue(QStringLiteral("CIDADE"), cidade);
    cdsLocal->SetValue(QStringLiteral("FONE"), QVariant());
    FocaControle(dbedtNome);
}

void TfrmExame_Local::AposMover()
{
    // btnExcluirLocalClick sets this flag around its Delete, so a move caused by the deletion does
    // not look up names or reload quotas halfway through.
    if (m_excluindo) return;
    dbedtCidadeExit();
    dbedtBairroExit();
    dbedtEnderecoExit();
    // Reloading would lose quota rows that were added or removed but not yet saved, so the list is
    // left as it is while there are changes. Otherwise the parameter must be set between Close and
    // Open; an empty code becomes -1, so the query still opens and the grid keeps its columns.
    if (!(cdsValorex->Active() && cdsValorex->ChangeCount() > 0)) {
        const QString cod = cdsLocal->Active() ? cdsLocal->FieldByName(kChave)->AsString() : QString();
        cdsValorex->Close();
        cdsValorex->SetParam(QStringLiteral("LOCAL"), cod.isEmpty() ? -1 : cod.toLongLong());
        cdsValorex->Open();
    }
    // Needed after a reload as well as after a tick of the box, because the hiding belongs to the
    // grid's row numbers and not to the data.
    aplicaFiltro();
}

// Rows of other months are only hidden: they stay in the database and in the
// window's list.
void TfrmExame_Local::aplicaFiltro()
{
    if (!cdsValorex->Active()) return;
    const QDate hoje = dataSessao();
    // Builds the same yyyymm number as COMP: March 2024 gives 2024 * 100 + 3 = 202403. Grid row r
    // is taken to be record r, so each change to the list has to be followed by this method. With
    // the box unticked the condition is false and each row is shown again.
    const int atual = hoje.year() * 100 + hoje.month();
    const int i = cdsValorex->FieldByName(QStringLiteral("COMP"))->Index();
    for (int r = 0; r < cdsValorex->RecordCount(); ++r)
        grdCotas->setRowHidden(r, chkCompetAtual->isChecked() && cdsValorex->RowValue(r, i).toInt() != atual);
}

void TfrmExame_Local::chkCompetAtualClick() { aplicaFiltro(); }

void TfrmExame_Local::dbedtEnderecoExit()
{
    edtNomeEndereco->setText(ExamesCad::Nome(QStringLiteral("select NOME_RUAS from RUAS where CODI_RUAS = ?"), dbedtEndereco->text()));
}

void TfrmExame_Local::dbedtBairroExit()
{
    edtNomeBairro->setText(
        ExamesCad::Nome(QStringLiteral("select NOME_BAIRROS from BAIRROS where CODI_BAIRROS = ?"), dbedtBairro->text()));
}

void TfrmExame_Local::dbedtCidadeExit()
{
    edtNomeCidade->setText(
        ExamesCad::Nome(QStringLiteral("select NOME_CIDADES from CIDADES where CODI_CIDADES = ?"), dbedtCidade->text()));
}

// Looks only among active units. A code without a match leaves the name empty, and btnMaisClick
// takes an empty name as a missing unit.
void TfrmExame_Local::edtUnidadeExit()
{
    edtNomeUnidade->setText(ExamesCad::Nome(QStringLiteral("select NFAN from UPS where COD = ? and ATIVO = 'S'"), edtUnidade->text()));
}

// Runs each time the field gets the focus and replaces its content with the session's month,
// zero-padded to fit the mask: March 2024 gives "03/2024".
void TfrmExame_Local::mskCompetenciaEnter()
{
    const QDate hoje = dataSessao();
    mskCompetencia->setText(QStringLiteral("%1/%2").arg(hoje.month(), 2, 10, QLatin1Char('0')).arg(hoje.year()));
}

// Tells whether the month can be accepted. An empty field passes, so the user can leave it without
// a message; btnMaisClick therefore tests for empty by itself before calling this.
bool TfrmExame_Local::mskCompetenciaExit()
{
    const QString t = mskCompetencia->text();
    // QLineEdit leaves the mask's blanks out of text(), so an untouched field reads as "/"; the
    // spaced form is accepted too.
    if (t == kCompetenciaVazia || t.trimmed() == QLatin1String("/")) return true;
    // A first day is put in front so that the whole can be checked as a date: "13/2024" becomes
    // "01/13/2024" and fails on the month. Half-filled months fail as well, so a text that passes
    // has two digits, a slash and four digits.
    if (!QDate::fromString(QStringLiteral("01/") + t, QStringLiteral("dd/MM/yyyy")).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Data da Competência é Inválida!"), mskCompetencia);
        return false;
    }
    return true;
}

void TfrmExame_Local::spbtnPesqUnidadeClick()
{
    FocaControle(edtUnidade);
    QString cond;
    if (dmConexao && !dmConexao->UnidadesPermitidas.trimmed().isEmpty()) {
        // The session's units: a list of codes, kept as numbers.
        QStringList codigos;
        // Entries that are not whole numbers are dropped, and the rest are written out again from
        // their numeric value, so "3, 7,x" adds " and COD in (3,7)" to the query.
        for (const QString& c : TFuncaoGeralSQL::RemoveParenteses(dmConexao->UnidadesPermitidas).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 n = c.trimmed().toLongLong(&ok);
            if (ok) codigos << QString::number(n);
        }
        if (!codigos.isEmpty()) cond = QStringLiteral(" and COD in (") + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da UPS"), QStringLiteral("E"), 300);
    // The key and name columns given here must match the names in the select, hence NFan as Nome.
    const QString codigo = p->Pesquisa(QStringLiteral("Unidades"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                       QStringLiteral("select Cod, NFan as Nome from UPS where ATIVO = 'S'") + cond
                                           + QStringLiteral(" order by NFan"),
                                       false);
    // An empty result means nothing was chosen, and the unit already typed stays.
    if (codigo.isEmpty()) return;
    edtUnidade->setText(codigo);
    // Setting the text by program causes no focus event, so the name has to be looked up
    // explicitly.
    edtUnidadeExit();
    FocaControle(mskCompetencia);
}

// The three address searches share this order: the search, then the transfer through cdsLocal with
// the next edit as the one to go on to, and last the name lookup, which reads the code left in the
// edit.
void TfrmExame_Local::spbtnPesqLogradClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqLograd"), false, dbedtEndereco, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsLocal, dbedtEndereco, dbedtNumero);
    dbedtEnderecoExit();
}

void TfrmExame_Local::spbtnPesqBairroClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, dbedtBairro, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsLocal, dbedtBairro, dbedtEndereco);
    dbedtBairroExit();
}

void TfrmExame_Local::spbtnPesqMunicClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqMunic"), false, dbedtCidade, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsLocal, dbedtCidade, dbedtBairro);
    dbedtCidadeExit();
}

// Checks the scratch line and adds it to cdsValorex as a posted row. The first failed check gives
// its message and stops, with nothing added. The database is not touched until the window is
// saved.
void TfrmExame_Local::btnMaisClick()
{
    if (SomenteLeitura || !cdsLocal->Active()) return;
    // The button's shortcut can fire while the focus is still in edtUnidade, before its exit
    // lookup has run. Looking the name up again makes sure it belongs to the code now in the edit.
    edtUnidadeExit();
    if (edtNomeUnidade->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Unidade está Vazio!"), edtUnidade);
        return;
    }
    const QString comp = mskCompetencia->text();
    if (comp == kCompetenciaVazia || comp.trimmed() == QLatin1String("/")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Competência está Vazio!"), mskCompetencia);
        return;
    }
    if (!mskCompetenciaExit()) return;
    if (edtValor->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Valor está Vazio!"), edtValor);
        return;
    }
    bool ok = false;
    const double valor = ExamesCad::Valor(edtValor->text(), &ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Valor está Inválido ou Incorreto!"), edtValor);
        return;
    }
    // Shows the accepted value in one form, with two decimals and a comma: 12.347 appears as
    // "12,35".
    edtValor->setText(QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    // "mm/yyyy" gives the key yyyymm.
    const int chave = (comp.mid(3, 4) + comp.left(2)).toInt();
    const qint64 ups = edtUnidade->text().trimmed().toLongLong();
    const int iComp = cdsValorex->FieldByName(QStringLiteral("COMP"))->Index();
    const int iUps = cdsValorex->FieldByName(QStringLiteral("UPS"))->Index();
    // Goes through the records rather than the visible grid rows, so a match hidden by the month
    // filter is found too.
    for (int r = 0; r < cdsValorex->RecordCount(); ++r)
        if (cdsValorex->RowValue(r, iComp).toInt() == chave && cdsValorex->RowValue(r, iUps).toLongLong() == ups) {
            TFuncaoGeral::Mensagem(QStringLiteral("Competencia e UPS já incluidos neste local !"), mskCompetencia);
            return;
        }
    // toInt gives 0 for empty text, for zero and for a number too large for an int, so this one
    // test refuses all three.
    if (edtQtde->text().trimmed().toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a quantidade."), edtQtde);
        return;
    }
    cdsValorex->Append();
    // The place's code is copied into the row. If the save has to give the place another code,
    // Aplica changes it here as well.
    cdsValorex->SetValue(QStringLiteral("LOCAL"), cdsLocal->FieldByName(kChave)->Value());
    cdsValorex->SetValue(QStringLiteral("UPS"), ups);
    // The name and the month text are set only so that the grid can show the new row before a
    // reload; they are not written to the table.
    cdsValorex->SetValue(QStringLiteral("NFAN"), edtNomeUnidade->text());
    cdsValorex->SetValue(QStringLiteral("COMP"), chave);
    cdsValorex->SetValue(QStringLiteral("COMPTEXTO"), comp);
    // Rounds to whole cents before storing: 12.347 * 100 is about 1234.7, which becomes 1235 and
    // then 12.35, the amount shown in the edit.
    cdsValorex->SetValue(QStringLiteral("VALOR"), qRound64(valor * 100) / 100.0);
    cdsValorex->SetValue(QStringLiteral("QTDE"), edtQtde->text().trimmed().toInt());
    cdsValorex->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario : QString());
    cdsValorex->Post();
    limpaCota();
    aplicaFiltro();
    FocaControle(edtUnidade);
}

void TfrmExame_Local::btnMenosClick()
{
    if (SomenteLeitura || !cdsValorex->Active() || cdsValorex->IsEmpty()) return;
    // Removes the current row from the list in memory. The deletion counts as a pending change and
    // reaches the database with the next save.
    cdsValorex->Delete();
    aplicaFiltro();
}

// Cancel drops the record still being edited, and CancelUpdates then undoes the changes already
// posted. Afterwards cdsValorex has no pending changes, which is what lets AposMover reload it.
void TfrmExame_Local::cancelaTudo()
{
    cdsLocal->Cancel();
    cdsLocal->CancelUpdates();
    if (cdsValorex->Active()) {
        cdsValorex->Cancel();
        cdsValorex->CancelUpdates();
    }
}

// Pending quota rows count as pending, also when the place itself did not change.
bool TfrmExame_Local::SalvaPendencias(bool Pergunta)
{
    const bool cotas = cdsValorex->Active() && cdsValorex->ChangeCount() > 0;
    if (SomenteLeitura) return true;
    if (!cotas && TFuncaoConfig::SemAlteracaoPendente(cdsLocal, m_campoNome, metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Information, TituloPerguntaSalvar(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        cancelaTudo();
        // The edits are back to the stored record, so the names and quotas are brought in line
        // with it.
        AposMover();
        return true;
    }
    if (!ValidaGravacao()) return false;
    // Posts the record, which ValidaGravacao leaves in edit state, so that its last values are
    // part of what Aplica sends.
    cdsLocal->CheckBrowseMode();
    return Aplica();
}

// Requires name, town, district, street and number; the phone and the daily quotas may stay blank.
// It stops at the first empty field, in the order of the array, and passes that field's edit along
// with the message.
bool TfrmExame_Local::ValidaGravacao()
{
    if (cdsLocal->State() == TDataSetState::dsBrowse) cdsLocal->Edit();
    struct Campo {
        const char* campo;
        QLineEdit* edit;
        const char* mensagem;
    };
    const Campo campos[] = {{"NOME", dbedtNome, "Campo Nome Vazio!"},
                            {"CIDADE", dbedtCidade, "Campo Município Vazio!"},
                            {"BAIRRO", dbedtBairro, "Campo Bairro Vazio!"},
                            {"ENDERECO", dbedtEndereco, "Campo Logradouro Vazio!"},
                            {"NUMERO", dbedtNumero, "Campo Número Vazio!"}};
    for (const Campo& c : campos)
        if (cdsLocal->FieldByName(QLatin1String(c.campo))->AsString().trimmed().isEmpty()) {
            // The messages are plain char literals with accented letters, so they must be read as
            // UTF-8.
            TFuncaoGeral::Mensagem(QString::fromUtf8(c.mensagem), c.edit);
            return false;
        }
    return true;
}

// The place and its quota rows in one transaction; a code another
// workstation took meanwhile gives way to the next free one.
bool TfrmExame_Local::Aplica()
{
    bool ok = false;
    try {
        // The place goes before its quota rows in the list to apply. When the code turns out to be
        // taken, the first lambda below supplies a new one and the second puts it in the LOCAL of
        // the quota rows, which would otherwise still carry the old code.
        ok = AplicaComChaveLivre(
            cdsLocal, kChave, m_conflitoChave, [this] { return TClientDataSet::ApplyUpdates({cdsLocal, cdsValorex}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); },
            [this](const QVariant&, const QVariant& nova) {
                return Territorio::TrocaChaveLista(cdsValorex, QStringLiteral("LOCAL"), nova);
            });
    } catch (const DbError&) {
        ok = false;
    }
    // Nothing is cancelled on failure, so the window keeps the changes and the user can try to
    // save again.
    if (!ok) TFuncaoGeral::Mensagem(QStringLiteral("Erro ao Gravar! Contate o suporte."));
    return ok;
}

// A place with prices, or with bookings, stays.
QString TfrmExame_Local::MotivoBloqueio(const QString& codigo)
{
    return PrimeiraGuarda({{"TIPOXLOCAL", "LOCAL", "Não é possível excluir!"}, {"AGENDA_EXAME", "LOCAL", "Não é possível excluir!"}},
                          codigo.toLongLong());
}

// The pending changes must go first, or AposMover would keep the old quota list. A window that may
// edit then starts a new record, while a read-only one stays on the current record.
void TfrmExame_Local::btnCancelarLocalClick()
{
    cancelaTudo();
    limpaCota();
    if (!SomenteLeitura) IniciaRegistro();
    AposMover();
}

// The place's quota rows go with it (the database removes them).
void TfrmExame_Local::btnExcluirLocalClick()
{
    if (SomenteLeitura || !cdsLocal->Active() || cdsLocal->IsEmpty()) return;
    if (dbedtCodigo->text().trimmed().isEmpty()) return;
    // While a record is being inserted or edited, the delete button only cancels that work and
    // deletes nothing.
    if (TFuncaoGeral::EmEdicao(cdsLocal)) {
        btnCancelarLocalClick();
        return;
    }
    const QString motivo = MotivoBloqueio(cdsLocal->FieldByName(kChave)->AsString());
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Pending quota changes belong to the place about to go, and a later save must not send them.
    if (cdsValorex->Active()) cdsValorex->CancelUpdates();
    {
        // The flag covers just the Delete. It is restored at the end of the block, also if Delete
        // throws, so later moves load their data as usual.
        const QScopedValueRollback guarda(m_excluindo, true);
        cdsLocal->Delete();
    }
    bool ok = false;
    try {
        // No errors are tolerated, and only a result of 0 counts as success.
        ok = cdsLocal->ApplyUpdates(0) == 0;
    } catch (const DbError&) {
    }
    if (!ok) {
        // The deletion was refused, so it is undone in memory and the window shows the place and
        // its quotas again.
        cancelaTudo();
        AposMover();
        return;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Excluído com Sucesso!"));
    // Reuses the cancel path to clear the quota edits, start a new record and load its quota list.
    btnCancelarLocalClick();
}

// Lets the user pick a place by name and returns its code, or whatever Pesquisa gives when none is
// picked. The column names must match those in the select.
QString TfrmExame_Local::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Local"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("Local"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                       QStringLiteral("select Codigo, Nome from LOCAL_EXAME order by Nome"), false);
}
