/*
 * Edits vehicle trips held in table RESERVA, on top of a base form that supplies the dataset, the
 * code field and the main buttons. One event filter turns key and focus events of the fields into
 * calls to the Enter and Exit handlers. Places, driver, itinerary and notes are bound to the
 * dataset, while dates and times are parsed by the Exit handlers, stored through grava and painted
 * back by mostraDatasHoras. The search buttons store a code and then run the same Exit handler as
 * a typed one. A save passes through ValidaGravacao and Aplica, and m_codigoGravado carries the
 * saved code back to the button handler.
 */
#include "UReserva_Veiculo.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"
#include "UTransporteCad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmReserva_Veiculo);

namespace {
const QString kChave = QStringLiteral("COD");
// Decodes narrow literals such as "Saída" as UTF-8, so the accents survive only while the source
// and its literals stay in that encoding.
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

TfrmReserva_Veiculo::TfrmReserva_Veiculo(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsReserva"), QStringLiteral("COD"), QStringLiteral("VEICULO"))
{
    setObjectName(QStringLiteral("frmReserva_Veiculo"));
    setWindowTitle(QStringLiteral("Reserva de viagem"));
    // A second name for the base's dataset, not another one: changes made through either pointer
    // hit the same records.
    cdsReserva = cdsCadastro;
    // Each field name that this class binds, reads or passes to grava has to be in this column
    // list. RESERVA is both the table and, inside it, the booking date column.
    cdsReserva->CommandText = QStringLiteral(
        "select COD, RESERVA, VEICULO, MOTORISTA, DATASAIDA, HORASAIDA, LOCALSAIDA, DATACHEGADA, HORACHEGADA, "
        "LOCALCHEGADA, DISTANCIAS_COD, DESCRICAO from RESERVA order by COD");
    // A clash on the key is only flagged here, because Aplica hands m_conflitoChave to the routine
    // that retries with another code. Other errors go to the general handler.
    cdsReserva->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("RESERVA"), kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };

    // The base was constructed with VEICULO as its name column, so its name edit serves as the
    // vehicle code field. That is why it is renamed here and gets no binding of its own further
    // down.
    dbedtVeiculo = dbedtNome;
    dbedtVeiculo->setObjectName(QStringLiteral("dbedtVeiculo"));
    dbedtVeiculo->setMaximumWidth(70);
    TransporteCad::SoDigitos(dbedtVeiculo, 9);
    lblNome->setText(QStringLiteral("Veículo:"));
    spbtnPesqCod->setObjectName(QStringLiteral("spbtnPesqReserva"));
    auto ferramenta = [this](const char* nome, const char* texto) {
        auto* b = botao<QToolButton>(this, nome, S(texto));
        // Without focus on the button, a click does not by itself pull the focus out of the edit
        // beside it, so the Exit handler does not run just because the button was pressed.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    spbtnPesqVeic = ferramenta("spbtnPesqVeic", "...");
    spbtnPesqVeic->setAccessibleName(QStringLiteral("Pesquisar veículo"));
    spbtnCriaVeiculo = ferramenta("spbtnCriaVeiculo", "+");
    spbtnCriaVeiculo->setAccessibleName(QStringLiteral("Incluir veículo"));
    edt_veiculo = Territorio::campoNome(this, "edt_veiculo", S("Descrição do veículo"));
    edtPlaca = Territorio::campoNome(this, "edtPlaca", S("Placa"));
    edtCapac = Territorio::campoNome(this, "edtCapac", S("Capacidade"));
    for (QLineEdit* e : {edtPlaca, edtCapac}) e->setMaximumWidth(80);
    dbedtMotora = componente<QLineEdit>(this, "dbedtMotora");
    dbedtMotora->setMaximumWidth(70);
    TransporteCad::SoDigitos(dbedtMotora, 9);
    spbtnPesqMotor = ferramenta("spbtnPesqMotor", "...");
    spbtnPesqMotor->setAccessibleName(QStringLiteral("Pesquisar motorista"));
    spbtnCriaMotora = ferramenta("spbtnCriaMotora", "+");
    spbtnCriaMotora->setAccessibleName(QStringLiteral("Incluir motorista"));
    edt_motorista = Territorio::campoNome(this, "edt_motorista", S("Nome do motorista"));
    dbedtItinerario = componente<QLineEdit>(this, "dbedtItinerario");
    dbedtItinerario->setMaximumWidth(70);
    TransporteCad::SoDigitos(dbedtItinerario, 9);
    spbtnPesqItiner = ferramenta("spbtnPesqItiner", "...");
    spbtnPesqItiner->setAccessibleName(QStringLiteral("Pesquisar itinerário"));
    spbtnCriaItiner = ferramenta("spbtnCriaItiner", "+");
    spbtnCriaItiner->setAccessibleName(QStringLiteral("Incluir itinerário"));
    edt_ItinSaida = Territorio::campoNome(this, "edt_ItinSaida", S("Itinerário"));
    auto data = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        // An empty masked date reads back as "//" and not as an empty string, so the handlers ask
        // DataVazia instead of testing isEmpty.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        return e;
    };
    auto hora = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        // With its blanks removed, an untouched time reads back as ":", the exact text that the
        // two time Exit handlers take as "no time".
        e->setInputMask(QStringLiteral("99:99;_"));
        e->setMaximumWidth(60);
        return e;
    };
    dbedtDtReserva = data("dbedtDtReserva");
    dbedtDtSaida = data("dbedtDtSaida");
    dbedtHoraSaida = hora("dbedtHoraSaida");
    dbedtLocalSaida = componente<QLineEdit>(this, "dbedtLocalSaida");
    dbedtLocalCheg = componente<QLineEdit>(this, "dbedtLocalCheg");
    dbedtLocalCheg->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dbedtDtCheg = data("dbedtDtCheg");
    dbedtHoraCheg = hora("dbedtHoraCheg");
    dbedtDescricao = componente<QPlainTextEdit>(this, "dbedtDescricao");
    // Tab leaves the notes for the save button instead of inserting a tab character, which keeps
    // the tab chain below unbroken.
    dbedtDescricao->setTabChangesFocus(true);
    dbedtDescricao->setMaximumHeight(70);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnFechar->setText(QStringLiteral("&Fechar"));

    gradeCampos->addWidget(rotulo(S("Reservado em:"), dbedtDtReserva, this, QStringLiteral("lblReserva")), 0, 2);
    gradeCampos->addWidget(dbedtDtReserva, 0, 3);
    // dbedtNome and dbedtVeiculo are the same widget. It has to leave its cell in the base's grid
    // before it joins the row layout that takes over that place.
    gradeCampos->removeWidget(dbedtNome);
    auto* lv = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtVeiculo, spbtnPesqVeic, spbtnCriaVeiculo, edt_veiculo}) lv->addWidget(w);
    lv->addWidget(rotulo(S("Placa:"), edtPlaca, this));
    lv->addWidget(edtPlaca);
    lv->addWidget(rotulo(S("Capacidade:"), edtCapac, this));
    lv->addWidget(edtCapac);
    gradeCampos->addLayout(lv, 1, 1, 1, 3);
    auto* lm = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtMotora, spbtnPesqMotor, spbtnCriaMotora, edt_motorista}) lm->addWidget(w);
    gradeCampos->addWidget(rotulo(S("Motorista:"), dbedtMotora, this), 2, 0);
    gradeCampos->addLayout(lm, 2, 1, 1, 3);
    auto* li = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtItinerario, spbtnPesqItiner, spbtnCriaItiner, edt_ItinSaida}) li->addWidget(w);
    gradeCampos->addWidget(rotulo(S("Itinerário:"), dbedtItinerario, this), 3, 0);
    gradeCampos->addLayout(li, 3, 1, 1, 3);
    auto* gboxSaida = new QGroupBox(S("  Saída  "), this);
    auto* gs = new QGridLayout(gboxSaida);
    gs->addWidget(rotulo(S("Data:"), dbedtDtSaida, this), 0, 0);
    gs->addWidget(dbedtDtSaida, 0, 1);
    gs->addWidget(rotulo(S("Hora:"), dbedtHoraSaida, this), 0, 2);
    gs->addWidget(dbedtHoraSaida, 0, 3);
    gs->addWidget(rotulo(S("Local:"), dbedtLocalSaida, this), 1, 0);
    gs->addWidget(dbedtLocalSaida, 1, 1, 1, 3);
    gs->addWidget(rotulo(S("Destino:"), dbedtLocalCheg, this), 2, 0);
    gs->addWidget(dbedtLocalCheg, 2, 1, 1, 3);
    auto* gboxRetorno = new QGroupBox(S("  Chegada  "), this);
    auto* gr = new QHBoxLayout(gboxRetorno);
    gr->addWidget(rotulo(S("Data:"), dbedtDtCheg, this));
    gr->addWidget(dbedtDtCheg);
    gr->addWidget(rotulo(S("Hora:"), dbedtHoraCheg, this));
    gr->addWidget(dbedtHoraCheg);
    auto* gboxObsv = new QGroupBox(S("Observações"), this);
    (new QVBoxLayout(gboxObsv))->addWidget(dbedtDescricao);
    // The cast is unchecked, so the base must keep a QVBoxLayout as its top layout. Positions 1 to
    // 3 put the three boxes right after the base's first item, in this order.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->insertWidget(1, gboxSaida);
    principal->insertWidget(2, gboxRetorno);
    principal->insertWidget(3, gboxObsv);

    // Each control is chained to the one before it, so the array order is the tab order. A new
    // input field has to be added here as well as to the layout; the search buttons and the
    // descriptive edits stay out of the chain.
    QWidget* ordem[] = {dbedtCodigo,   dbedtDtReserva, dbedtVeiculo,    dbedtMotora, dbedtItinerario, dbedtDtSaida,
                        dbedtHoraSaida, dbedtLocalSaida, dbedtLocalCheg, dbedtDtCheg, dbedtHoraCheg,   dbedtDescricao,
                        btnGravar};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // The date and time edits are left out of the bindings on purpose: their text reaches the
    // record only after an Exit handler has parsed and accepted it.
    DataBinding::bindEdit(dbedtMotora, cdsReserva, QStringLiteral("MOTORISTA"));
    DataBinding::bindEdit(dbedtItinerario, cdsReserva, QStringLiteral("DISTANCIAS_COD"));
    DataBinding::bindEdit(dbedtLocalSaida, cdsReserva, QStringLiteral("LOCALSAIDA"));
    DataBinding::bindEdit(dbedtLocalCheg, cdsReserva, QStringLiteral("LOCALCHEGADA"));
    DataBinding::bindMemo(dbedtDescricao, cdsReserva, QStringLiteral("DESCRICAO"));
    // Just the fields that eventFilter treats specially are listed. A field given a new Enter or
    // Exit handler must also be added here, or its events never arrive.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtVeiculo, dbedtMotora, dbedtItinerario, dbedtDtReserva, dbedtDtSaida,
                                                      dbedtDtCheg, dbedtHoraSaida, dbedtHoraCheg, dbedtLocalSaida, dbedtDescricao})
        w->installEventFilter(this);
    connect(spbtnPesqVeic, &QToolButton::clicked, this, &TfrmReserva_Veiculo::spbtnPesqVeicClick);
    connect(spbtnPesqMotor, &QToolButton::clicked, this, &TfrmReserva_Veiculo::spbtnPesqMotorClick);
    connect(spbtnPesqItiner, &QToolButton::clicked, this, &TfrmReserva_Veiculo::spbtnPesqItinerClick);
    // TipoVeiculo is set before the form opens, to the same "T" that the vehicle queries of this
    // class demand in TIPO.
    connect(spbtnCriaVeiculo, &QToolButton::clicked, this, [] {
        if (dmConexao) dmConexao->TipoVeiculo = QStringLiteral("T");
        TFuncaoConfig::AbreForm(QStringLiteral("frm_veiculo_tr"), 0, 0, 0);
    });
    connect(spbtnCriaMotora, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frm_motorista_tr"), 0, 0, 0); });
    connect(spbtnCriaItiner, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frm_distancia_tr"), 0, 0, 0); });
    // Drops every connection from this button to the form before adding the new one; otherwise a
    // handler connected by the base would run on the same click. The save button gets the same
    // treatment.
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmReserva_Veiculo::btnExcluirReservaClick);
    disconnect(btnGravar, nullptr, this, nullptr);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmReserva_Veiculo::btnGravarReservaClick);
}

// Maps F2 to the search button and F3 to the create button of the code field that has the focus,
// and focus changes to the matching Enter or Exit handler. The handlers' results are ignored here,
// since a handler that refuses a value restores the field itself.
bool TfrmReserva_Veiculo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        QToolButton* pesquisa = watched == dbedtVeiculo ? spbtnPesqVeic : watched == dbedtMotora ? spbtnPesqMotor
                                : watched == dbedtItinerario ? spbtnPesqItiner : nullptr;
        QToolButton* cria = watched == dbedtVeiculo ? spbtnCriaVeiculo : watched == dbedtMotora ? spbtnCriaMotora
                            : watched == dbedtItinerario ? spbtnCriaItiner : nullptr;
        if (pesquisa && k->key() == Qt::Key_F2) {
            pesquisa->click();
            return true;
        }
        if (cria && k->key() == Qt::Key_F3) {
            cria->click();
            return true;
        }
        // With the capitals option on, a single typed lower-case letter is replaced by its
        // capital, so "ç" goes in as "Ç", and the original key press is consumed. Pasted text does
        // not pass through here, and control characters are not lower-case letters.
        if (watched == dbedtDescricao && dmConexao && dmConexao->LetraMaiuscula == 1 && k->text().size() == 1
            && k->text().at(0).isLower()) {
            dbedtDescricao->insertPlainText(k->text().toUpper());
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == dbedtVeiculo) dbedtVeiculoEnter();
        else if (watched == dbedtDtSaida) dbedtDtSaidaEnter();
        else if (watched == dbedtDtCheg) dbedtDtChegEnter();
        else if (watched == dbedtLocalSaida) dbedtLocalSaidaEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtVeiculo) dbedtVeiculoExit();
        else if (watched == dbedtMotora) dbedtMotoraExit();
        else if (watched == dbedtItinerario) dbedtItinerarioExit();
        else if (watched == dbedtDtSaida) dbedtDtSaidaExit();
        else if (watched == dbedtDtCheg) dbedtDtChegExit();
        else if (watched == dbedtHoraSaida) dbedtHoraSaidaExit();
        else if (watched == dbedtHoraCheg) dbedtHoraChegExit();
        else if (watched == dbedtDtReserva && cdsReserva->Active() && !SomenteLeitura) {
            // The booking date has no range limits or questions: an empty one is stored as null,
            // and a date that does not exist, such as 31/02/2024, is refused. An accepted text is
            // already in display format, so no repaint is needed.
            const QString t = dbedtDtReserva->text();
            const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
            if (TFuncaoGeral::DataVazia(t)) grava("RESERVA", QVariant());
            else if (d.isValid()) grava("RESERVA", d);
            else refoca(dbedtDtReserva, "RESERVA");
        }
    }
    // Focus events are handed on even after a handler ran, because the edit itself needs them for
    // its cursor and selection.
    return TfrmCadEndereco::eventFilter(watched, event);
}

QDate TfrmReserva_Veiculo::hoje() const
{
    // The session date wins over the workstation's clock whenever it is valid. Proposed dates and
    // the lower limit for arrivals both rest on this value.
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

// Turns a null field into an invalid QDate, so callers need just one isValid test. The dataset
// must be open, which callers check first.
QDate TfrmReserva_Veiculo::dataCampo(const char* campo) const
{
    const TField* f = cdsReserva->FieldByName(QLatin1String(campo));
    return f->IsNull() ? QDate() : f->AsDate();
}

// The way handlers change a field of the current trip. It does nothing on a closed dataset or a
// read-only form, and it enters edit state only when the value really differs.
void TfrmReserva_Veiculo::grava(const char* campo, const QVariant& valor)
{
    if (!cdsReserva->Active() || SomenteLeitura) return;
    const TField* f = cdsReserva->FieldByName(QLatin1String(campo));
    // Must stay ahead of Edit: tabbing through a browsed trip rewrites equal values, and without
    // this test that alone would put the trip into edit state. Nulls are compared separately
    // because an untyped null need not equal a typed one.
    if (f->Value() == valor || (f->IsNull() && valor.isNull())) return;
    if (!TFuncaoGeral::EmEdicao(cdsReserva)) cdsReserva->Edit();
    cdsReserva->SetValue(QLatin1String(campo), valor);
}

// A refused date or time: the field shows again what the record holds.
void TfrmReserva_Veiculo::refoca(QLineEdit* edit, const char* campo)
{
    // If the record holds no departure date, the repaint empties that edit, and on regaining the
    // focus it is offered the session date by dbedtDtSaidaEnter.
    mostraDatasHoras();
    Q_UNUSED(campo);
    FocaControle(edit);
}

// Copies the record to the five unbound date and time edits, blank for a null field or a closed
// dataset. It overwrites anything typed but not yet stored, so handlers call grava first.
void TfrmReserva_Veiculo::mostraDatasHoras()
{
    auto data = [this](QLineEdit* e, const char* campo) {
        const QDate d = cdsReserva->Active() ? dataCampo(campo) : QDate();
        e->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    };
    auto hora = [this](QLineEdit* e, const char* campo) {
        const TField* f = cdsReserva->Active() ? cdsReserva->FieldByName(QLatin1String(campo)) : nullptr;
        e->setText(f && !f->IsNull() ? f->Value().toTime().toString(QStringLiteral("HH:mm")) : QString());
    };
    data(dbedtDtReserva, "RESERVA");
    data(dbedtDtSaida, "DATASAIDA");
    data(dbedtDtCheg, "DATACHEGADA");
    hora(dbedtHoraSaida, "HORASAIDA");
    hora(dbedtHoraCheg, "HORACHEGADA");
    // These edits have no binding to carry the read-only state, so it is renewed with each
    // repaint.
    for (QLineEdit* e : {dbedtDtReserva, dbedtDtSaida, dbedtDtCheg, dbedtHoraSaida, dbedtHoraCheg}) e->setReadOnly(SomenteLeitura);
}

// One source of trip codes: the proposal is the generator's next value,
// raised first when it lags behind the highest trip.
void TfrmReserva_Veiculo::IniciaRegistro()
{
    if (!cdsReserva->Active()) return;
    for (QLineEdit* e : {edt_veiculo, edtPlaca, edtCapac, edt_motorista, edt_ItinSaida}) e->clear();
    TFuncaoConfig::SincronizaGenerator(QStringLiteral("RESERVA"), kChave);
    cdsReserva->Insert();
    // This code is only a proposal shown to the user; Aplica settles the final one at save.
    // SetValue is called directly because Insert has already made the record editable.
    cdsReserva->SetValue(kChave, TFuncaoGeral::ValorGenerator(QStringLiteral("RESERVA"), false));
    cdsReserva->SetValue(QStringLiteral("RESERVA"), hoje());
    // A new trip has no former vehicle, so the first one chosen counts as a change and a refusal
    // would set the field back to null.
    m_veiculoEntrada.clear();
    mostraDatasHoras();
    FocaControle(dbedtVeiculo);
}

void TfrmReserva_Veiculo::AposMover()
{
    if (!cdsReserva->Active()) return;
    // The vehicle a refused change gives back is this trip's own.
    m_veiculoEntrada = cdsReserva->FieldByName(QStringLiteral("VEICULO"))->AsString();
    mostraDatasHoras();
    mostraVeiculo();
    // Both Exit handlers serve here as loaders for the driver's name and the itinerary text.
    // Moving to a trip whose driver is inactive therefore shows that message too.
    dbedtMotoraExit();
    dbedtItinerarioExit();
}

// Fills description, plate and capacity from the vehicle code in the record. The three edits stay
// empty when the code is missing, unknown, not of type "T" or inactive, and dbedtVeiculoExit
// relies on an empty capacity to mean that there is nothing to compare.
void TfrmReserva_Veiculo::mostraVeiculo()
{
    for (QLineEdit* e : {edt_veiculo, edtPlaca, edtCapac}) e->clear();
    const QString cod = cdsReserva->FieldByName(QStringLiteral("VEICULO"))->AsString();
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select DESCRICAO, PASSAGEIRO, PLACA, ATIVO from VEICULOS where COD = ? and TIPO = 'T'"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    const QVariantList& v = linhas.front();
    if (v.value(3).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Veículo está inativado"));
        return;
    }
    edt_veiculo->setText(v.value(0).toString());
    // A null capacity stays blank instead of turning into 0, which dbedtVeiculoExit would read as
    // a vehicle without seats.
    edtCapac->setText(v.value(1).isNull() ? QString() : v.value(1).toString());
    edtPlaca->setText(v.value(2).toString());
}

void TfrmReserva_Veiculo::dbedtVeiculoEnter()
{
    // Remembers the vehicle before any change, both to detect a new one on exit and to put the
    // former one back after a refusal.
    if (cdsReserva->Active()) m_veiculoEntrada = cdsReserva->FieldByName(QStringLiteral("VEICULO"))->AsString();
}

// A vehicle changed on a trip must seat its patients and their companions
// from the register; a smaller one is refused and the former one comes back.
bool TfrmReserva_Veiculo::dbedtVeiculoExit()
{
    if (!cdsReserva->Active()) return true;
    mostraVeiculo();
    const QString cod = cdsReserva->FieldByName(QStringLiteral("VEICULO"))->AsString();
    // No count is made when the vehicle is the same as on entry or when its capacity is not known;
    // the code then stands as it is.
    if (cod == m_veiculoEntrada || edtCapac->text().isEmpty()) return true;
    // count skips nulls, so with the left join the second figure covers just the patients whose
    // companion was found. Three patients, one of them with a companion, give 3 and 1, hence 4
    // seats. Having no "group by", the query returns one row even for a trip without passengers.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select count(x.CODPAC), count(t.COD) from RESXPAC x left join TRACOMPANHANTES t on t.COD = x.ACOMPANHANTE "
                       "where x.CODRES = ?"),
        {cdsReserva->FieldByName(kChave)->AsLargeInt()});
    const int ocupantes = linhas.isEmpty() ? 0 : linhas.front().value(0).toInt() + linhas.front().value(1).toInt();
    // An exact fit is accepted: 4 seats take 4 occupants, while a fifth refuses the change. The
    // accepted code becomes the one to return to at the next change.
    if (edtCapac->text().toInt() >= ocupantes) {
        m_veiculoEntrada = cod;
        return true;
    }
    // An empty former vehicle goes back as null and not as code 0. The display is reloaded before
    // the message, so the user already sees the restored vehicle while reading it.
    grava("VEICULO", m_veiculoEntrada.isEmpty() ? QVariant() : QVariant(m_veiculoEntrada.toLongLong()));
    mostraVeiculo();
    TFuncaoGeral::Mensagem(QStringLiteral("Este veículo não tem capacidade para ") + QString::number(ocupantes)
                               + QStringLiteral(" Pacientes"),
                           dbedtVeiculo);
    return false;
}

// Shows the name for the driver code in the record. An unknown or inactive driver leaves the name
// blank, but the code itself is not touched.
void TfrmReserva_Veiculo::dbedtMotoraExit()
{
    edt_motorista->clear();
    if (!cdsReserva->Active()) return;
    const QString cod = cdsReserva->FieldByName(QStringLiteral("MOTORISTA"))->AsString();
    if (cod.isEmpty()) return;
    const auto linhas =
        dmConexao->SQLConexao.select(QStringLiteral("select NOME, ATIVO from MOTORISTA where COD = ?"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    if (linhas.front().value(1).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Motorista está inativado"));
        return;
    }
    edt_motorista->setText(linhas.front().value(0).toString());
}

// The itinerary's places fill empty places of a trip being edited; a trip
// only browsed is never changed.
void TfrmReserva_Veiculo::dbedtItinerarioExit()
{
    edt_ItinSaida->clear();
    if (!cdsReserva->Active()) return;
    const QString cod = cdsReserva->FieldByName(QStringLiteral("DISTANCIAS_COD"))->AsString();
    if (cod.isEmpty()) return;
    const auto linhas =
        dmConexao->SQLConexao.select(QStringLiteral("select SAIDA, CHEGADA from DISTANCIAS where COD = ?"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    const QString saida = linhas.front().value(0).toString().trimmed();
    const QString chegada = linhas.front().value(1).toString().trimmed();
    edt_ItinSaida->setText(saida + QStringLiteral(" --> ") + chegada);
    if (SomenteLeitura || !TFuncaoGeral::EmEdicao(cdsReserva)) return;
    // As only empty places are filled, choosing a second itinerary keeps the places that the first
    // one brought in; the user has to clear them to get the new ones.
    if (cdsReserva->FieldByName(QStringLiteral("LOCALSAIDA"))->AsString().isEmpty()) grava("LOCALSAIDA", saida);
    if (cdsReserva->FieldByName(QStringLiteral("LOCALCHEGADA"))->AsString().isEmpty()) grava("LOCALCHEGADA", chegada);
}

void TfrmReserva_Veiculo::dbedtDtSaidaEnter()
{
    // Only the text on screen is proposed. The record receives the date when the field is left and
    // dbedtDtSaidaExit accepts it.
    if (TFuncaoGeral::DataVazia(dbedtDtSaida->text()) && !SomenteLeitura)
        dbedtDtSaida->setText(hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmReserva_Veiculo::dbedtDtChegEnter()
{
    // The proposal is the departure date as it stands on screen, and again it is stored only on
    // exit.
    if (TFuncaoGeral::DataVazia(dbedtDtCheg->text()) && !TFuncaoGeral::DataVazia(dbedtDtSaida->text()) && !SomenteLeitura)
        dbedtDtCheg->setText(dbedtDtSaida->text());
}

void TfrmReserva_Veiculo::dbedtLocalSaidaEnter()
{
    // Limited to a trip being inserted: entering the field on an existing trip must not replace
    // its departure place with the city.
    if (cdsReserva->Active() && cdsReserva->State() == TDataSetState::dsInsert && dmConexao && !dmConexao->NomeCidade.isEmpty())
        grava("LOCALSAIDA", dmConexao->NomeCidade.left(50));
}

// The holiday test and the weekend question of a departure or return date;
// false when the user keeps away from that day.
bool TfrmReserva_Veiculo::dataAceita(QLineEdit* edit, const QDate& data)
{
    Q_UNUSED(edit);
    // A blocked holiday ends the check at once, so the weekend question is asked only about a date
    // that can still be used.
    if (TFuncaoConfig::BloqueiaFeriado(data.toString(QStringLiteral("dd/MM/yyyy")), true)) return false;
    if (TFuncaoGeral::FimDeSemana(data)
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                            QStringLiteral("Essa Data esta registrada como Fim de Semana, Deseja Continuar a Reserva?"), mbYes | mbNo)
               != mbYes)
        return false;
    return true;
}

// Stores the departure date after bringing it into the span between booking and arrival. An empty
// date is accepted as null; false means that the text was invalid or the day was refused, and the
// old value is back on screen.
bool TfrmReserva_Veiculo::dbedtDtSaidaExit()
{
    if (!cdsReserva->Active() || SomenteLeitura) return true;
    const QString texto = dbedtDtSaida->text();
    if (TFuncaoGeral::DataVazia(texto)) {
        grava("DATASAIDA", QVariant());
        return true;
    }
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"));
        refoca(dbedtDtSaida, "DATASAIDA");
        return false;
    }
    const QDate reserva = dataCampo("RESERVA");
    const QDate chegada = dataCampo("DATACHEGADA");
    // With booking on 10/05 and arrival on 20/05, a typed 08/05 becomes 10/05 and 25/05 becomes
    // 20/05. The arrival limit is applied last, so it prevails if the two conflict.
    if (reserva.isValid() && reserva > d) d = reserva;
    if (chegada.isValid() && chegada < d) d = chegada;
    // The corrected date is the one tested, since it may fall on a holiday or weekend that the
    // typed date did not.
    if (!dataAceita(dbedtDtSaida, d)) {
        refoca(dbedtDtSaida, "DATASAIDA");
        return false;
    }
    // A trip without a booking date takes the departure date for it, so the booking is not later
    // than the departure.
    if (!reserva.isValid()) grava("RESERVA", d);
    grava("DATASAIDA", d);
    // The date may have been moved into range, so the screen has to show what was really stored.
    mostraDatasHoras();
    // Warnings only: the trip may still be saved.
    const qint64 cod = cdsReserva->FieldByName(kChave)->AsLargeInt();
    const QString veiculo = cdsReserva->FieldByName(QStringLiteral("VEICULO"))->AsString();
    const QString motorista = cdsReserva->FieldByName(QStringLiteral("MOTORISTA"))->AsString();
    // The queries select a constant 1, so a valid result simply means that a matching row exists.
    auto existe = [](const QString& sql, const QVariantList& p) { return dmConexao->SQLConexao.selectValue(sql, p).isValid(); };
    // The vehicle is compared on the departure day alone, the driver over the whole trip: one from
    // 10/05 to 12/05 clashes with a departure on 11/05. "COD <> ?" keeps the trip from clashing
    // with itself, and rows with a null arrival date never match the driver test. At most one of
    // the two warnings appears.
    if (!veiculo.isEmpty()
        && existe(QStringLiteral("select first 1 1 from RESERVA where DATASAIDA = ? and VEICULO = ? and COD <> ?"),
                  {d, veiculo.toLongLong(), cod})) {
        TFuncaoGeral::Mensagem(QStringLiteral("Veículo com agenda para esse dia!"));
    } else if (!motorista.isEmpty()
               && existe(QStringLiteral("select first 1 1 from RESERVA where DATASAIDA <= ? and DATACHEGADA >= ? "
                                        "and MOTORISTA = ? and COD <> ?"),
                         {d, d, motorista.toLongLong(), cod})) {
        TFuncaoGeral::Mensagem(QStringLiteral("Motorista com agenda para esse dia!"));
    }
    return true;
}

bool TfrmReserva_Veiculo::dbedtDtChegExit()
{
    if (!cdsReserva->Active() || SomenteLeitura) return true;
    const QString texto = dbedtDtCheg->text();
    if (TFuncaoGeral::DataVazia(texto)) {
        grava("DATACHEGADA", QVariant());
        return true;
    }
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"));
        refoca(dbedtDtCheg, "DATACHEGADA");
        return false;
    }
    const QDate saida = dataCampo("DATASAIDA");
    // The later of today and the departure is the lower limit. If today is 10/05 and the departure
    // 12/05, a typed 08/05 is raised to 10/05 and then to 12/05.
    if (d < hoje()) d = hoje();
    if (saida.isValid() && d < saida) d = saida;
    if (!dataAceita(dbedtDtCheg, d)) {
        refoca(dbedtDtCheg, "DATACHEGADA");
        return false;
    }
    grava("DATACHEGADA", d);
    mostraDatasHoras();
    return true;
}

bool TfrmReserva_Veiculo::dbedtHoraSaidaExit()
{
    if (!cdsReserva->Active() || SomenteLeitura) return true;
    const QString texto = dbedtHoraSaida->text();
    if (texto == QLatin1String(":")) {
        grava("HORASAIDA", QVariant());
        return true;
    }
    // A half-filled "08:" or an impossible "25:00" fails to parse and is refused, unlike the
    // wholly empty ":" handled above.
    const QTime t = QTime::fromString(texto, QStringLiteral("HH:mm"));
    if (!t.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Hora Inválida!"));
        refoca(dbedtHoraSaida, "HORASAIDA");
        return false;
    }
    grava("HORASAIDA", t);
    mostraDatasHoras();
    return true;
}

// An arrival before the departure time is raised to it only on the same
// day (or with no arrival date): a return at 02:00 the next day stays.
bool TfrmReserva_Veiculo::dbedtHoraChegExit()
{
    if (!cdsReserva->Active() || SomenteLeitura) return true;
    const QString texto = dbedtHoraCheg->text();
    if (texto == QLatin1String(":")) {
        grava("HORACHEGADA", QVariant());
        return true;
    }
    QTime t = QTime::fromString(texto, QStringLiteral("HH:mm"));
    if (!t.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Hora Inválida!"));
        refoca(dbedtHoraCheg, "HORACHEGADA");
        return false;
    }
    const TField* hs = cdsReserva->FieldByName(QStringLiteral("HORASAIDA"));
    const QDate saida = dataCampo("DATASAIDA");
    const QDate chegada = dataCampo("DATACHEGADA");
    // A missing date on either side counts as the same day, so the times are compared unless two
    // different dates are known.
    const bool mesmoDia = !chegada.isValid() || !saida.isValid() || chegada == saida;
    // Leaving at 14:00 with 09:00 typed for the arrival of the same day stores 14:00. Without a
    // departure time the typed value is kept.
    if (!hs->IsNull() && mesmoDia && t < hs->Value().toTime()) t = hs->Value().toTime();
    grava("HORACHEGADA", t);
    mostraDatasHoras();
    return true;
}

// Checks the record and not the screen, so a date that was refused on exit does not count as
// filled in. Text made of blanks is empty too, and the first missing field ends the check with its
// own message.
bool TfrmReserva_Veiculo::ValidaGravacao()
{
    auto vazio = [this](const char* campo) { return cdsReserva->FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty(); };
    if (vazio("LOCALSAIDA")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Local de Saída Vazio!"), dbedtLocalSaida);
        return false;
    }
    if (vazio("LOCALCHEGADA")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Local de Chegada Vazio!"), dbedtLocalCheg);
        return false;
    }
    if (vazio("DATASAIDA")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Data de Saída Vazio!"), dbedtDtSaida);
        return false;
    }
    return true;
}

// A new trip takes its code from the generator at save (the one drawn at a
// failed save again); when another workstation took the proposed code
// meanwhile the user is told.
bool TfrmReserva_Veiculo::Aplica()
{
    QVariant proposto;
    qint64 tomado = 0;
    bool outroUsuario = false;
    try {
        // Only a freshly inserted trip draws a code; an edited one keeps its key.
        if (cdsReserva->ChangeCount() > 0 && cdsReserva->UpdateStatus() == TUpdateStatus::usInserted) {
            proposto = cdsReserva->FieldByName(kChave)->Value();
            tomado = m_codigoNovo.Toma(proposto.toLongLong(), outroUsuario);
            // If 120 was proposed and 121 drawn, the pending record is given 121 and posted again,
            // so that the updates applied below already carry the new key.
            if (tomado != proposto.toLongLong()) {
                cdsReserva->Edit();
                cdsReserva->SetValue(kChave, tomado);
                cdsReserva->Post();
            }
        }
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return false;
    }
    bool ok = false;
    try {
        // The helper gets the flag that the reconcile handler raises during ApplyUpdates, to tell
        // a taken key from other failures, and a source for the next code to try.
        ok = AplicaComChaveLivre(
            cdsReserva, kChave, m_conflitoChave, [this] { return cdsReserva->ApplyUpdates(0); },
            [this] { return m_codigoNovo.Proximo(); });
    } catch (const DbError&) {
        return false;
    }
    // Read from the record again because the key may have changed while the updates were being
    // applied.
    if (ok) m_codigoGravado = cdsReserva->FieldByName(kChave)->AsLargeInt();
    // The message names the code drawn above, so it is shown only if the trip was really saved
    // under that one and not under a later attempt.
    if (ok && outroUsuario && cdsReserva->FieldByName(kChave)->AsLargeInt() == tomado)
        TFuncaoGeral::Mensagem(QStringLiteral("O código ") + proposto.toString()
                               + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                               + QString::number(tomado) + QLatin1Char('.'));
    return ok;
}

// Opened by the waiting-list window (mark 1), a saved trip goes back to
// that window, which loads it, and this window closes.
void TfrmReserva_Veiculo::btnGravarReservaClick()
{
    // Reset first, so that a nonzero value after the save can only come from a successful Aplica.
    // A refused or failed save leaves 0, and the window stays open.
    m_codigoGravado = 0;
    btnGravarClick();
    if (Marca != 1 || m_codigoGravado == 0) return;
    if (QWidget* lista = TFuncaoConfig::LocalizaForm(QStringLiteral("frmReserva_SEMPassag"))) {
        if (auto* codigo = lista->findChild<QLineEdit*>(QStringLiteral("edtCodReserva"))) {
            codigo->setText(QString::number(m_codigoGravado));
            // setText alone does not make the other window load the trip, hence the explicit call.
            // The method is found by name at run time, so renaming it or the edit there breaks
            // this link without a build error.
            QMetaObject::invokeMethod(lista, "edtCodReservaExit");
        }
    }
    fechaJanela();
}

// Returns the reason why a trip cannot be deleted, or an empty text when no row of VIAGEM or
// TRDESPESAS points to it through its RESERVA column.
QString TfrmReserva_Veiculo::MotivoBloqueio(const QString& codigo)
{
    return PrimeiraGuarda({{"VIAGEM", "RESERVA", "Não pode ser excluído, possue vínculos!"},
                           {"TRDESPESAS", "RESERVA", "Não pode ser excluído, possue vínculos!"}},
                          codigo.toLongLong());
}

// A trip goes with its passengers, in one transaction.
void TfrmReserva_Veiculo::btnExcluirReservaClick()
{
    if (SomenteLeitura || !cdsReserva->Active() || dbedtCodigo->text().trimmed().isEmpty()) return;
    // The deletion below runs directly on the database and would ignore changes still pending in
    // the dataset, so they must be saved or cancelled first.
    if (TFuncaoGeral::EmEdicao(cdsReserva)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Registro está sendo alterado ou incluído. Não será excuído!"));
        return;
    }
    // The key comes from the current record rather than from the code edit, whose text may have
    // been changed without loading another trip.
    const qint64 cod = cdsReserva->FieldByName(kChave)->AsLargeInt();
    const QString motivo = MotivoBloqueio(QString::number(cod));
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         QStringLiteral("Deseja Excluir o Registro, será excluído também todos pacientes agendado?"), mbYes | mbNo)
        != mbYes)
        return;
    try {
        auto tr = dmConexao->SQLConexao.startTransaction();
        // Passenger rows go before the trip they refer to. An error in either statement skips the
        // commit and ends in the message below.
        tr->execute(QStringLiteral("delete from RESXPAC where CODRES = ?"), {cod});
        tr->execute(QStringLiteral("delete from RESERVA where COD = ?"), {cod});
        tr->commit();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao excluir a viagem: ") + e.message());
        return;
    }
    // The dataset knows nothing of rows deleted by direct SQL; reopening it removes the trip from
    // its records.
    cdsReserva->Close();
    cdsReserva->Open();
    TFuncaoGeral::Mensagem(QStringLiteral("Excuído com Sucesso!"));
    btnCancelarClick();
}

QString TfrmReserva_Veiculo::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 55);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa Veículo"), QStringLiteral("E"), 80);
    p->AdicionaColuna(QStringLiteral("Motorista"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 170);
    // The inner joins list only trips that have both a vehicle and a driver on file.
    return p->Pesquisa(QStringLiteral("Reserva de Veículo"), QStringLiteral("Cod"), QStringLiteral("Data"),
                       QStringLiteral("select r.Cod, r.reserva as Data, v.placa, m.nome as Motorista, v.Descricao from RESERVA r "
                                      "join VEICULOS v on v.COD = r.VEICULO join MOTORISTA m on m.COD = r.MOTORISTA "
                                      "order by r.reserva"),
                       false);
}

void TfrmReserva_Veiculo::spbtnPesqVeicClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descricao do Veículo"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("Passageiro"), QStringLiteral("Capacid."), QStringLiteral("C"), 50);
    // Offers active vehicles of type "T", the same conditions under which mostraVeiculo fills in
    // the details.
    const QString c = p->Pesquisa(QStringLiteral("Veículos"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                  QStringLiteral("select Cod, Placa, Descricao, Passageiro from VEICULOS "
                                                 "where ativo = 'S' and tipo = 'T' order by descricao"),
                                  false);
    if (c.isEmpty() || SomenteLeitura) return;
    // The field may never have had the focus when the button is clicked, so the former vehicle is
    // recorded by hand. This must precede grava, or a refusal would have the wrong vehicle to go
    // back to.
    dbedtVeiculoEnter();
    grava("VEICULO", c.toLongLong());
    // Runs the same capacity check as a typed code, and moves on to the driver only if the vehicle
    // was accepted.
    if (dbedtVeiculoExit()) FocaControle(dbedtMotora);
}

void TfrmReserva_Veiculo::spbtnPesqMotorClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Motoristas"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select Cod, Nome from MOTORISTA where ativo = 'S' order by nome"), false);
    if (c.isEmpty() || SomenteLeitura) return;
    grava("MOTORISTA", c.toLongLong());
    // Leaving the field did not trigger this change, so the name has to be refreshed by an
    // explicit call.
    dbedtMotoraExit();
    FocaControle(dbedtItinerario);
}

void TfrmReserva_Veiculo::spbtnPesqItinerClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Saida"), QStringLiteral("Local de Saida"), QStringLiteral("E"), 150);
    p->AdicionaColuna(QStringLiteral("Chegada"), QStringLiteral("Local de Chegada"), QStringLiteral("E"), 150);
    const QString c = p->Pesquisa(QStringLiteral("Itinerários"), QStringLiteral("Cod"), QStringLiteral("Chegada"),
                                  QStringLiteral("select Cod, Saida, Chegada from DISTANCIAS order by Chegada"), false);
    if (c.isEmpty() || SomenteLeitura) return;
    grava("DISTANCIAS_COD", c.toLongLong());
    // Storing a different itinerary has put the trip into edit state, which lets this call fill
    // the empty places. Picking the same itinerary on a browsed trip changes nothing, since grava
    // skips equal values.
    dbedtItinerarioExit();
    FocaControle(dbedtDtSaida);
}
