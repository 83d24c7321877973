/*
 * Edits the water samples of the ANALISE table on top of TfrmCadEndereco, whose name box serves
 * here as the responsible person. Most boxes are bound to the dataset, but the time box is not:
 * typing writes HORA through a handler, and AposMover writes the box back from the record. The
 * place and requesting body are stored as codes, and their names are looked up again whenever the
 * code box is left, a search fills it or the record changes. Saving passes through ValidaGravacao
 * and then Aplica, which shares m_conflitoChave with the dataset's error handler.
 */
#include "cad_analise.h"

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

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QToolButton>

REGISTRA_CLASSE(Tfrm_analise);

namespace {
const QString kTabela = QStringLiteral("ANALISE");
const QString kChave = QStringLiteral("COD");
} // namespace

// The base form is told that RESPONSAVEL is the name field, so its label and box are reused for
// the responsible person instead of creating new ones.
Tfrm_analise::Tfrm_analise(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsAnalise"), QStringLiteral("COD"), QStringLiteral("RESPONSAVEL"))
{
    setObjectName(QStringLiteral("frm_analise"));
    setWindowTitle(QStringLiteral("Cadastro de Análises"));
    cdsAnalise = cdsCadastro;
    cdsAnalise->CommandText =
        QStringLiteral("Select cod, data, hora, responsavel, poco, requisitante, crs, cloro, obs from Analise order by cod");
    // A clash on COD is only noted in m_conflitoChave, so that Aplica can go on with another code;
    // other errors are reported at once.
    cdsAnalise->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    // The code comes from IniciaRegistro and cannot be typed, so the box also stays out of the
    // focus order.
    dbedtCodigo->setReadOnly(true);
    dbedtCodigo->setFocusPolicy(Qt::NoFocus);
    // The same widget under two names: changing one changes the other. The object name set next
    // replaces the one the base form gave it.
    dbedtResponsavel = dbedtNome;
    dbedtResponsavel->setObjectName(QStringLiteral("dbedtResponsavel"));
    dbedtResponsavel->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblNome->setText(QStringLiteral("Responsável:"));
    btnGravar->setToolTip(QStringLiteral("Gravar o Registro"));
    btnExcluir->setToolTip(QStringLiteral("Excluir o Registro"));
    btnCancelar->setText(QStringLiteral("Cancelar"));

    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setMaximumWidth(100);
    dbedtHora = componente<QLineEdit>(this, "dbedtHora");
    dbedtHora->setMaxLength(5);
    dbedtHora->setMaximumWidth(60);
    dbedtCodLocal = componente<QLineEdit>(this, "dbedtCodLocal");
    dbedtCodOrgao = componente<QLineEdit>(this, "dbedtCodOrgao");
    for (QLineEdit* e : {dbedtCodLocal, dbedtCodOrgao}) {
        e->setMaximumWidth(80);
        Vigilancia::SoDigitos(e, 9);
    }
    spbtnPesqLocal = Vigilancia::BotaoPesquisa(this, "spbtnPesqLocal", QStringLiteral("..."));
    spbtnCriaLocal = Vigilancia::BotaoPesquisa(this, "spbtnCriaLocal", QStringLiteral("+"));
    spbtnPesqOrgao = Vigilancia::BotaoPesquisa(this, "spbtnPesqOrgao", QStringLiteral("..."));
    spbtnCriaOrgao = Vigilancia::BotaoPesquisa(this, "spbtnCriaOrgao", QStringLiteral("+"));
    edtNomeLocal = componente<QLineEdit>(this, "edtNomeLocal");
    edtNomeOrgao = componente<QLineEdit>(this, "edtNomeOrgao");
    for (QLineEdit* e : {edtNomeLocal, edtNomeOrgao}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    dbedtCloro = componente<QLineEdit>(this, "dbedtCloro");
    dbedtCRS = componente<QLineEdit>(this, "dbedtCRS");
    dbmemObsv = componente<QPlainTextEdit>(this, "dbmemObsv");
    // Tab leaves the memo instead of being inserted in the text; otherwise the tab order set below
    // would stop here.
    dbmemObsv->setTabChangesFocus(true);
    dbmemObsv->setMaximumHeight(80);

    // Date and time come before the responsible person.
    gradeCampos->removeWidget(lblNome);
    // removeWidget only takes the widget out of the grid; label and box stay alive and are placed
    // again below, after the date row.
    gradeCampos->removeWidget(dbedtNome);
    // Next free grid row. Date and time take row 1, the responsible person 2, then place 3,
    // requesting body 4, chlorine 5, CRS 6 and the notes 7.
    int l = 1;
    // Adds one row: the label in column 0 and the boxes side by side in column 1. The label must
    // be placed before l++ moves on, or the two would land on different rows.
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        gradeCampos->addWidget(rotulo(texto, primeiro, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        gradeCampos->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Data:"), dbedtData, {rotulo(QStringLiteral("Hora:"), dbedtHora, this), dbedtHora});
    gradeCampos->addWidget(lblNome, l, 0);
    gradeCampos->addWidget(dbedtNome, l++, 1);
    linha(QStringLiteral("Local Coleta:"), dbedtCodLocal, {spbtnPesqLocal, spbtnCriaLocal, edtNomeLocal});
    linha(QStringLiteral("Orgão Requis.:"), dbedtCodOrgao, {spbtnPesqOrgao, spbtnCriaOrgao, edtNomeOrgao});
    linha(QStringLiteral("Cloro Res. Livre:"), dbedtCloro, {});
    linha(QStringLiteral("CRS (Coordenadoria):"), dbedtCRS, {});
    gradeCampos->addWidget(rotulo(QStringLiteral("Observações:"), dbmemObsv, this), l, 0);
    gradeCampos->addWidget(dbmemObsv, l++, 1);
    QWidget* ordem[] = {dbedtData, dbedtHora, dbedtNome, dbedtCodLocal, dbedtCodOrgao, dbedtCloro, dbedtCRS, dbmemObsv, btnGravar};
    // Each call puts one widget right after the one before it, so nine widgets take eight calls in
    // this order. The search and create buttons are not in the chain.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    DataBinding::bindEdit(dbedtData, cdsAnalise, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtCodLocal, cdsAnalise, QStringLiteral("POCO"));
    DataBinding::bindEdit(dbedtCodOrgao, cdsAnalise, QStringLiteral("REQUISITANTE"));
    DataBinding::bindEdit(dbedtCloro, cdsAnalise, QStringLiteral("CLORO"));
    DataBinding::bindEdit(dbedtCRS, cdsAnalise, QStringLiteral("CRS"));
    DataBinding::bindMemo(dbmemObsv, cdsAnalise, QStringLiteral("OBS"));
    // A typed time goes into the record once it is one.
    connect(dbedtHora, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (SomenteLeitura || !cdsAnalise->Active()) return;
        if (!TFuncaoGeral::EmEdicao(cdsAnalise)) cdsAnalise->Edit();
        const QTime hora = QTime::fromString(t.trimmed(), QStringLiteral("H:mm"));
        // A half-typed time clears the field: while \"14:3\" stands in the box HORA is null, and
        // at \"14:30\" it receives the time. A single-digit hour such as \"7:05\" is accepted too.
        cdsAnalise->SetValue(QStringLiteral("HORA"), hora.isValid() ? QVariant(hora) : QVariant());
    });
    // Without the filter these boxes would get neither the exit checks nor the search keys handled
    // in eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, dbedtHora, dbedtCodLocal, dbedtCodOrgao}) w->installEventFilter(this);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &Tfrm_analise::spbtnPesqLocalClick);
    connect(spbtnCriaLocal, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frm_Cad_Poco"), 0, 0, 0); });
    connect(spbtnPesqOrgao, &QToolButton::clicked, this, &Tfrm_analise::spbtnPesqOrgaoClick);
    connect(spbtnCriaOrgao, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmOrgaoReq"), 0, 0, 0); });
}

// Search keys are swallowed only when TeclaBotoes reports them as handled. A focus loss runs the
// matching exit method and is still passed on, since the widget needs the event for its own state.
bool Tfrm_analise::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == dbedtCodLocal && Vigilancia::TeclaBotoes(k, spbtnPesqLocal, spbtnCriaLocal)) return true;
        if (watched == dbedtCodOrgao && Vigilancia::TeclaBotoes(k, spbtnPesqOrgao, spbtnCriaOrgao)) return true;
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtData) dbedtDataExit();
        else if (watched == dbedtHora) dbedtHoraExit();
        else if (watched == dbedtCodLocal) dbedtCodLocalExit();
        else if (watched == dbedtCodOrgao) dbedtCodOrgaoExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void Tfrm_analise::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    // Set after the base form's own FormShow, so this choice is the last word on the three
    // buttons. In read-only mode a record can be looked at but not saved, deleted or cancelled.
    for (QPushButton* b : {btnGravar, btnExcluir, btnCancelar}) b->setVisible(!SomenteLeitura);
}

// Starts a record with the next code, the session date and the current time. Without a data module
// or a valid session date, today's date is used.
void Tfrm_analise::IniciaRegistro()
{
    if (!cdsAnalise->Active()) return;
    cdsAnalise->Append();
    cdsAnalise->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    cdsAnalise->SetValue(QStringLiteral("DATA"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
    const QTime agora = QTime::currentTime();
    // Seconds are dropped because the box shows hours and minutes only. With 14:30:27 stored,
    // ValidaGravacao would find a difference from the 14:30 in the box and write the field again.
    cdsAnalise->SetValue(QStringLiteral("HORA"), QTime(agora.hour(), agora.minute()));
    // The time box and the two name boxes are not bound, so they must be refreshed by hand after
    // the new values are set.
    AposMover();
    FocaControle(dbedtData);
}

void Tfrm_analise::AposMover()
{
    // A closed or empty dataset gives a null value, which leaves the time box blank instead of
    // reading a record that is not there.
    const QVariant hora = cdsAnalise->Active() && !cdsAnalise->IsEmpty() ? cdsAnalise->FieldByName(QStringLiteral("HORA"))->Value()
                                                                         : QVariant();
    dbedtHora->setText(hora.isNull() ? QString() : hora.toTime().toString(QStringLiteral("HH:mm")));
    dbedtCodLocalExit();
    dbedtCodOrgaoExit();
}

// Complains only while the record is being edited, so walking through boxes of a stored record
// stays quiet. It tests the field, not the text.
void Tfrm_analise::dbedtDataExit()
{
    if (!TFuncaoGeral::EmEdicao(cdsAnalise)) return;
    if (cdsAnalise->FieldByName(QStringLiteral("DATA"))->IsNull())
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), dbedtData);
}

// Tests the text and not the field, because the typing handler stores null for an unfinished time.
// An empty box is invalid as well.
void Tfrm_analise::dbedtHoraExit()
{
    if (!TFuncaoGeral::EmEdicao(cdsAnalise)) return;
    if (!QTime::fromString(dbedtHora->text().trimmed(), QStringLiteral("H:mm")).isValid())
        TFuncaoGeral::Mensagem(QStringLiteral("Hora Inválida"), dbedtHora);
}

void Tfrm_analise::dbedtCodLocalExit()
{
    edtNomeLocal->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nome from poco where cod = ?"), dbedtCodLocal->text()));
}

void Tfrm_analise::dbedtCodOrgaoExit()
{
    edtNomeOrgao->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nome from orgaoreq where cod = ?"), dbedtCodOrgao->text()));
}

void Tfrm_analise::spbtnPesqLocalClick()
{
    // The create button has no such check; only the search would change the record.
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Local"), QStringLiteral("E"), 280);
    if (p->Pesquisa(QStringLiteral("Local"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                    QStringLiteral("Select Cod, Nome from poco order by Nome"), false)
            .isEmpty())
        return;
    // The search result is tested only for being empty; the filling itself is left to this call.
    // The name is then looked up by hand, since a code set by program does not depend on the user
    // leaving the box.
    TFuncaoConfig::PreencheCampoPesquisa(cdsAnalise, dbedtCodLocal, dbedtCodOrgao);
    dbedtCodLocalExit();
}

void Tfrm_analise::spbtnPesqOrgaoClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Orgão Requisitante"), QStringLiteral("E"), 280);
    if (p->Pesquisa(QStringLiteral("Orgão Requisitante"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                    QStringLiteral("Select Cod, Nome from orgaoreq order by Nome"), false)
            .isEmpty())
        return;
    TFuncaoConfig::PreencheCampoPesquisa(cdsAnalise, dbedtCodOrgao, dbedtCloro);
    dbedtCodOrgaoExit();
}

// Checks date, time, responsible person and place in that order and stops at the first that fails,
// with the message tied to its box. The requesting body, chlorine, CRS and notes may stay empty.
bool Tfrm_analise::ValidaGravacao()
{
    if (cdsAnalise->FieldByName(QStringLiteral("DATA"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Data Vazio"), dbedtData);
        return false;
    }
    const QTime hora = QTime::fromString(dbedtHora->text().trimmed(), QStringLiteral("H:mm"));
    if (dbedtHora->text().trimmed().isEmpty() || !hora.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Hora Vazio"), dbedtHora);
        return false;
    }
    if (cdsAnalise->FieldByName(QStringLiteral("RESPONSAVEL"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Responsável Vazio"), dbedtResponsavel);
        return false;
    }
    // Looks the name up again first, so a code changed just before saving is not judged by the
    // name of the previous one. The place passes on its name, not on its code.
    dbedtCodLocalExit();
    if (edtNomeLocal->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Local Coleta Vazio"), dbedtCodLocal);
        return false;
    }
    if (!TFuncaoGeral::EmEdicao(cdsAnalise)) cdsAnalise->Edit();
    // Writes the time only when it differs. A null HORA gives an invalid QTime, which differs from
    // the valid one typed, so it is filled here.
    if (cdsAnalise->FieldByName(QStringLiteral("HORA"))->Value().toTime() != hora) cdsAnalise->SetValue(QStringLiteral("HORA"), hora);
    return true;
}

// The two functions passed in do the write and fetch the next free code. A DbError that gets this
// far becomes false for the caller.
bool Tfrm_analise::Aplica()
{
    try {
        return AplicaComChaveLivre(
            cdsAnalise, kChave, m_conflitoChave, [this] { return cdsAnalise->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        return false;
    }
}

QString Tfrm_analise::MotivoBloqueio(const QString& codigo)
{
    // A sample that some RESULTADO row refers to is not deleted. A code that is not a number
    // becomes 0 here.
    return PrimeiraGuarda({{"RESULTADO", "ANALISE", "Essa Análise de Água está vinculada á um Resultado da Análise"}},
                          codigo.toLongLong());
}

QString Tfrm_analise::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Responsavel"), QStringLiteral("Nome do Responsável"), QStringLiteral("E"), 230);
    return p->Pesquisa(QStringLiteral("Análise"), QStringLiteral("Cod"), QStringLiteral("responsavel"),
                       QStringLiteral("Select cod, data, responsavel from Analise order by responsavel"), false);
}
