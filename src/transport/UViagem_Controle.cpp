/*
 * Runs the window that records a vehicle's trip and its legs. The trip lives in cdsViagem and the
 * legs in cdsItinerario, while the leg edits are loose fields that btnMaisClick checks and copies
 * into a leg. The event filter turns focus changes into look-ups and checks, and those fill the
 * name fields that adding and saving later rely on. m_completando switches the window between
 * adding a leg (0) and completing the leg with that code. SalvaPendencias checks the trip and
 * Aplica stores both datasets together, except that removing a stored leg reaches the database at
 * once.
 */
#include "UViagem_Controle.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReportPreview.h"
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
#include "UTransp_PlanVeiculo.h"
#include "UTransporteCad.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmViagem_Controle);

namespace {
const QString kChave = QStringLiteral("COD");
QString S(const char* t) { return QString::fromUtf8(t); }

// Text that is incomplete or no real day, such as the 31st of February, gives an invalid QDate, so
// callers test isValid() rather than the text.
QDate leData(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }
QTime leHora(const QLineEdit* e) { return QTime::fromString(e->text(), QStringLiteral("HH:mm")); }
// An edit with the mask 99:99 returns ":" when nothing was typed, so testing for empty text alone
// would take a blank hour for a filled one.
bool horaVazia(const QLineEdit* e) { return e->text().trimmed() == QLatin1String(":") || e->text().trimmed().isEmpty(); }
// A whole number typed (0 when it is not one).
qint64 km(const QString& t) { return t.trimmed().toLongLong(); }

QString textoData(const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString textoHora(const QVariant& v) { return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm")); }
// Null becomes empty text and not "0", because an empty reading means that none was given while 0
// is a valid odometer value.
QString textoNumero(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// Column positions of the grid. The header labels and the widths in the constructor follow this
// order, and cColunas, being last, is the column count (11). A new column goes before it and needs
// a label and a width as well.
enum Coluna { cMotorista, cOrigem, cDataSaida, cHoraSaida, cKmSaida, cDestino, cDataChegada, cHoraChegada, cKmChegada,
              cKmPercorrida, cCodigo, cColunas };
} // namespace

TfrmViagem_Controle::TfrmViagem_Controle(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsViagem"), QStringLiteral("COD"), QStringLiteral("VEICULO"))
{
    setObjectName(QStringLiteral("frmViagem_Controle"));
    setWindowTitle(QStringLiteral("Controle de Viagem"));
    cdsViagem = cdsCadastro;
    cdsViagem->CommandText = QStringLiteral("select COD, VEICULO, DESCRICAO, RESERVA, USUARIO_COD from VIAGEM order by COD");
    // A refused insert because the code is taken is not shown to the user: it sets
    // m_conflitoChave, which Aplica hands to AplicaComChaveLivre. Other refusals go to the normal
    // error handler.
    cdsViagem->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("VIAGEM"), kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    cdsItinerario = new TClientDataSet(this, QStringLiteral("cdsItinerario"));
    // The joins bring the driver's and the places' names along for the grid. The order matters
    // beyond display: adding, completing and removing treat the last grid row as the latest leg.
    cdsItinerario->CommandText = QStringLiteral(
        "select v.COD, v.CODVIAGEM, v.MOTORISTA, v.LOCAL, v.DATASAIDA, v.HORASAIDA, v.KMSAIDA, v.DATACHEGADA, v.HORACHEGADA, "
        "v.KMCHEGADA, v.USUARIO_COD, m.NOME, d.SAIDA, d.CHEGADA from VIAGEM2 v "
        "left join MOTORISTA m on m.COD = v.MOTORISTA left join DISTANCIAS d on d.COD = v.LOCAL "
        "where v.CODVIAGEM = :VIAGEM order by v.DATASAIDA, m.NOME, v.KMSAIDA");
    // The query reads three tables, so the one that receives the changes has to be named.
    cdsItinerario->UpdateTableName = QStringLiteral("VIAGEM2");
    cdsItinerario->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction&, const TDeltaRecord& d, bool& aplicado) {
        Territorio::SoChave(ds, {kChave});
        // These three come from the joined tables. Left in the update, they would be written as
        // columns of VIAGEM2.
        for (const char* f : {"NOME", "SAIDA", "CHEGADA"}) ds.FieldByName(QLatin1String(f))->InUpdate = false;
        // btnMenosClick has already deleted these legs by SQL, yet the dataset still holds their
        // delete. Marking the record as applied keeps a second delete from being sent for a row
        // that is gone.
        if (d.Kind == TUpdateKind::ukDelete && m_apagados.contains(d.OldValues.value(ds.FieldByName(kChave)->Index()).toLongLong()))
            aplicado = true;   // already gone from the database
    };
    if (dmConexao) cdsItinerario->SetConnection(&dmConexao->SQLConexao);

    auto ferramenta = [this](const char* nome, const char* texto) {
        auto* b = botao<QToolButton>(this, nome, S(texto));
        // A button without focus leaves the cursor in its edit when clicked, so opening a search
        // does not first run the edit's Exit check on a half-typed code.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto codigo = [this](const char* nome, int digitos) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setMaximumWidth(70);
        TransporteCad::SoDigitos(e, digitos);
        return e;
    };
    auto mostra = [this](const char* nome, const char* acessivel) { return Territorio::campoNome(this, nome, S(acessivel)); };
    auto data = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
        return e;
    };
    auto hora = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setInputMask(QStringLiteral("99:99;_"));
        e->setMaximumWidth(60);
        return e;
    };

    TransporteCad::SoDigitos(dbedtCodigo, 9);
    // The base window's name edit is reused for the vehicle code: the base constructor was given
    // VEICULO as its second field. Both pointers mean the same widget, so a change to dbedtNome
    // shows here too.
    dbedtCodVeiculo = dbedtNome;
    dbedtCodVeiculo->setObjectName(QStringLiteral("dbedtCodVeiculo"));
    dbedtCodVeiculo->setMaximumWidth(70);
    TransporteCad::SoDigitos(dbedtCodVeiculo, 9);
    lblNome->setText(S("Veículo:"));
    sbtVeiculo = ferramenta("sbtVeiculo", "...");
    sbtVeiculo->setAccessibleName(S("Pesquisar veículo"));
    sbtVeiculo->setToolTip(S("Pesquisa Veículo"));
    spbtnCriaVeiculo = ferramenta("spbtnCriaVeiculo", "+");
    spbtnCriaVeiculo->setAccessibleName(S("Incluir veículo"));
    edtNomeVeiculo = mostra("edtNomeVeiculo", "Descrição do veículo");
    dbedtReserva = codigo("dbedtReserva", 9);
    sbtReserva = ferramenta("sbtReserva", "...");
    sbtReserva->setAccessibleName(S("Pesquisar reserva"));
    sbtReserva->setToolTip(QStringLiteral("Pesquisa Reserva"));
    memo_descricao = componente<QPlainTextEdit>(this, "memo_descricao");
    memo_descricao->setTabChangesFocus(true);
    memo_descricao->setMaximumHeight(50);
    edtCodMotorista = codigo("edtCodMotorista", 9);
    sbtMotorista = ferramenta("sbtMotorista", "...");
    sbtMotorista->setAccessibleName(S("Pesquisar motorista"));
    sbtMotorista->setToolTip(QStringLiteral("Pesquisa Motorista"));
    spbtnCriaMotora = ferramenta("spbtnCriaMotora", "+");
    spbtnCriaMotora->setAccessibleName(S("Incluir motorista"));
    edtNomeMotorista = mostra("edtNomeMotorista", "Nome do motorista");
    edt_cod_local = codigo("edt_cod_local", 9);
    sbtLocal = ferramenta("sbtLocal", "...");
    sbtLocal->setAccessibleName(S("Pesquisar local"));
    sbtLocal->setToolTip(QStringLiteral("Pesquisa Local"));
    spbtnCriaLocal = ferramenta("spbtnCriaLocal", "+");
    spbtnCriaLocal->setAccessibleName(S("Incluir local"));
    edtOrigem = mostra("edtOrigem", "Origem");
    edtDestino = mostra("edtDestino", "Destino");
    msk_data_saida = data("msk_data_saida");
    msk_hora_saida = hora("msk_hora_saida");
    edt_km_saida = codigo("edt_km_saida", 7);
    msk_data_chegada = data("msk_data_chegada");
    msk_hora_chegada = hora("msk_hora_chegada");
    edt_km_chegada = codigo("edt_km_chegada", 7);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("&Adiciona"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("&Remove"));
    btnEdita = botao<QPushButton>(this, "btnEdita", QStringLiteral("&Edita"));
    grdItinerario = componente<QTableWidget>(this, "grdItinerario");
    grdItinerario->setAccessibleName(S("Lista do Itinerário da Viagem"));
    grdItinerario->setColumnCount(cColunas);
    grdItinerario->setHorizontalHeaderLabels({QStringLiteral("Motorista"), QStringLiteral("Origem"), QStringLiteral("Data"),
                                              QStringLiteral("Hora"), QStringLiteral("Km"), QStringLiteral("Destino"),
                                              QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Km"),
                                              QStringLiteral("Km Percorrida"), QString()});
    const int larguras[] = {150, 150, 70, 60, 60, 150, 70, 60, 60, 100, 0};
    for (int c = 0; c < cColunas; ++c) grdItinerario->setColumnWidth(c, larguras[c]);
    // The leg's code travels in a hidden column, so that a grid row can be found again in the
    // dataset and a blank row told from a real leg.
    grdItinerario->setColumnHidden(cCodigo, true);
    grdItinerario->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItinerario->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItinerario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnPlanilha = botao<QPushButton>(this, "btnPlanilha", QStringLiteral("Planilha Motorista"));
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnCancelar->hide();   // this window has no cancel: "Fechar" asks to save

    auto linha = [](std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws) l->addWidget(w);
        return l;
    };
    // The edit already sits in the base grid and has to leave it before it goes into the new row
    // together with its buttons and name.
    gradeCampos->removeWidget(dbedtCodVeiculo);
    gradeCampos->addLayout(linha({dbedtCodVeiculo, sbtVeiculo, spbtnCriaVeiculo, edtNomeVeiculo}), 1, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Reserva:"), dbedtReserva, this, QStringLiteral("lblReserva")), 2, 0);
    auto* lr = linha({dbedtReserva, sbtReserva});
    lr->addStretch();
    gradeCampos->addLayout(lr, 2, 1);
    gradeCampos->addWidget(rotulo(S("Descrição:"), memo_descricao, this, QStringLiteral("lblDescricao")), 3, 0);
    gradeCampos->addWidget(memo_descricao, 3, 1);

    auto* gboxItinerario = new QGroupBox(S("  Controle do Itinerário da Viagem  "), this);
    auto* gi = new QGridLayout(gboxItinerario);
    gi->addWidget(rotulo(QStringLiteral("Motorista:"), edtCodMotorista, this), 0, 0);
    gi->addLayout(linha({edtCodMotorista, sbtMotorista, spbtnCriaMotora, edtNomeMotorista}), 0, 1, 1, 3);
    gi->addWidget(rotulo(QStringLiteral("Local:"), edt_cod_local, this), 1, 0);
    auto* ll = linha({edt_cod_local, sbtLocal, spbtnCriaLocal});
    ll->addWidget(rotulo(QStringLiteral("Origem:"), edtOrigem, this));
    ll->addWidget(edtOrigem);
    ll->addWidget(rotulo(QStringLiteral("Destino:"), edtDestino, this));
    ll->addWidget(edtDestino);
    gi->addLayout(ll, 1, 1, 1, 3);
    auto grupo = [this, &linha](const char* titulo, QLineEdit* d, QLineEdit* h, QLineEdit* k) {
        auto* g = new QGroupBox(S(titulo), this);
        auto* l = new QHBoxLayout(g);
        l->addWidget(rotulo(QStringLiteral("Data:"), d, this));
        l->addWidget(d);
        l->addWidget(rotulo(QStringLiteral("Hora:"), h, this));
        l->addWidget(h);
        l->addWidget(rotulo(QStringLiteral("Km:"), k, this));
        l->addWidget(k);
        Q_UNUSED(linha);
        return g;
    };
    gi->addWidget(grupo("  Saída  ", msk_data_saida, msk_hora_saida, edt_km_saida), 2, 0, 1, 2);
    gi->addWidget(grupo("  Chegada  ", msk_data_chegada, msk_hora_chegada, edt_km_chegada), 2, 2, 1, 2);
    gi->addLayout(linha({btnMais, btnMenos, btnEdita}), 3, 0, 1, 4);

    // The cast is unchecked and relies on the base window having a QVBoxLayout as its top layout.
    // The positions 1 and 2 also depend on what the base put there first.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->insertWidget(1, gboxItinerario);
    principal->insertWidget(2, grdItinerario, 1);
    principal->addLayout(linhaDeBotoes({btnPlanilha}));

    QWidget* ordem[] = {dbedtCodigo,    dbedtCodVeiculo, dbedtReserva,     memo_descricao,   edtCodMotorista,
                        edt_cod_local,  msk_data_saida,  msk_hora_saida,   edt_km_saida,     msk_data_chegada,
                        msk_hora_chegada, edt_km_chegada, btnMais,         btnMenos,         btnEdita,
                        grdItinerario,  btnGravar};
    // Tab order is set pair by pair along the list, since base widgets were created before the
    // ones added here and creation order would otherwise decide. A new field has to be inserted at
    // its place in the list.
    for (size_t k = 1; k < std::size(ordem); ++k) setTabOrder(ordem[k - 1], ordem[k]);

    // Apart from the trip's own fields, nothing here is bound: the leg edits have no dataset
    // behind them, and what is typed there is lost unless btnMaisClick stores it.
    DataBinding::bindEdit(dbedtReserva, cdsViagem, QStringLiteral("RESERVA"));
    DataBinding::bindMemo(memo_descricao, cdsViagem, QStringLiteral("DESCRICAO"));
    // Without the filter an edit gets no F2 or F3, no look-up on leaving and no check. The memo is
    // included for its upper-case rule.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodVeiculo, dbedtReserva, memo_descricao, edtCodMotorista, edt_cod_local,
                                                      msk_data_saida, msk_hora_saida, edt_km_saida, msk_data_chegada,
                                                      msk_hora_chegada, edt_km_chegada})
        w->installEventFilter(this);

    connect(btnMais, &QPushButton::clicked, this, &TfrmViagem_Controle::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmViagem_Controle::btnMenosClick);
    connect(btnEdita, &QPushButton::clicked, this, &TfrmViagem_Controle::btnEditaClick);
    connect(btnPlanilha, &QPushButton::clicked, this, &TfrmViagem_Controle::btnPlanilhaClick);
    connect(sbtVeiculo, &QToolButton::clicked, this, &TfrmViagem_Controle::sbtVeiculoClick);
    connect(sbtReserva, &QToolButton::clicked, this, &TfrmViagem_Controle::sbtReservaClick);
    connect(sbtMotorista, &QToolButton::clicked, this, &TfrmViagem_Controle::sbtMotoristaClick);
    connect(sbtLocal, &QToolButton::clicked, this, &TfrmViagem_Controle::sbtLocalClick);
    auto abre = [](const char* nome) { TFuncaoConfig::AbreForm(QLatin1String(nome), 0, 0, 0); };
    connect(spbtnCriaVeiculo, &QToolButton::clicked, this, [abre] {
        // Set before the form opens. The look-ups of this window accept vehicles of TIPO 'T' and
        // no others.
        if (dmConexao) dmConexao->TipoVeiculo = QStringLiteral("T");
        abre("frm_veiculo_tr");
    });
    connect(spbtnCriaMotora, &QToolButton::clicked, this, [abre] { abre("frm_motorista_tr"); });
    connect(spbtnCriaLocal, &QToolButton::clicked, this, [abre] { abre("frm_distancia_tr"); });
    // Cuts the connections the base made from this button to the window. Otherwise one click would
    // run the base deletion as well as the one that takes the legs along.
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmViagem_Controle::btnExcluirViagemClick);
    // Comes last because it touches the leg edits and buttons created above; it also puts the
    // window into adding mode.
    limpaItinerario();
}

void TfrmViagem_Controle::FormShow(QObject* Sender)
{
    // Done before the base shows the window. Leg codes are later drawn from GEN_VIAGEM2 in
    // btnMaisClick.
    TFuncaoConfig::SincronizaGenerator(QStringLiteral("VIAGEM2"), kChave);
    TfrmCadEndereco::FormShow(Sender);
}

// Returns true for the keys it has handled, which stops them there; everything else, including the
// focus events it reacted to, goes on to the base filter. The bool results of the Enter and Exit
// methods are not used here: a refusal works through the message and the field passed with it.
bool TfrmViagem_Controle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        struct Par {
            QObject* edit;
            QAbstractButton* pesquisa;
            QAbstractButton* cria;
        };
        // Pairs each code edit with the buttons that F2 and F3 press. The reservation has no
        // button for creating one, so F3 there falls through to the base.
        const Par pares[] = {{dbedtCodVeiculo, sbtVeiculo, spbtnCriaVeiculo},
                             {dbedtReserva, sbtReserva, nullptr},
                             {edtCodMotorista, sbtMotorista, spbtnCriaMotora},
                             {edt_cod_local, sbtLocal, spbtnCriaLocal}};
        for (const Par& p : pares) {
            if (watched != p.edit) continue;
            if (k->key() == Qt::Key_F2) {
                p.pesquisa->click();
                return true;
            }
            if (k->key() == Qt::Key_F3 && p.cria) {
                p.cria->click();
                return true;
            }
        }
        // Replaces a single typed lower-case letter by its capital. Pasted text does not come
        // through here as such a key and keeps its case.
        if (watched == memo_descricao && dmConexao && dmConexao->LetraMaiuscula == 1 && k->text().size() == 1
            && k->text().at(0).isLower()) {
            memo_descricao->insertPlainText(k->text().toUpper());
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == msk_data_saida) msk_data_saidaEnter();
        else if (watched == edt_km_saida) edt_km_saidaEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event) && !m_saindo) {
        // A refused field takes the focus back: the field it leaves then is
        // not checked again, or two refused fields would pass it to and fro.
        const QScopedValueRollback<bool> saindo(m_saindo, true);
        if (watched == dbedtCodVeiculo) dbedtCodVeiculoExit();
        else if (watched == dbedtReserva) dbedtReservaExit();
        else if (watched == edtCodMotorista) edtCodMotoristaExit();
        else if (watched == edt_cod_local) edt_cod_localExit();
        else if (watched == msk_data_saida) msk_data_saidaExit();
        else if (watched == msk_data_chegada) msk_data_chegadaExit();
        else if (watched == msk_hora_saida) msk_hora_saidaExit();
        else if (watched == msk_hora_chegada) msk_hora_chegadaExit();
        // Leaving the readings for "&Adiciona": the add checks them itself, so
        // a refusal or a No there stops the add that follows.
        else if (watched == edt_km_saida && QApplication::focusWidget() != btnMais) edt_km_saidaExit();
        else if (watched == edt_km_chegada && QApplication::focusWidget() != btnMais) edt_km_chegadaExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// Gives -1 when the dataset is closed or the code is blank, so that "no trip" can still be
// compared with m_viagemCarregada and passed to the leg query.
qint64 TfrmViagem_Controle::codigoViagem() const
{
    if (!cdsViagem->Active()) return -1;
    const QString c = cdsViagem->FieldByName(kChave)->AsString();
    return c.isEmpty() ? -1 : c.toLongLong();
}

// Writes a trip field from code. An equal value is skipped on purpose: calling Edit for it would
// mark the trip as being changed although nothing differs. The dataset is put into edit state when
// needed, and a read-only window writes nothing.
void TfrmViagem_Controle::grava(const char* campo, const QVariant& valor)
{
    if (!cdsViagem->Active() || SomenteLeitura) return;
    const TField* f = cdsViagem->FieldByName(QLatin1String(campo));
    if (f->Value() == valor || (f->IsNull() && valor.isNull())) return;
    if (!TFuncaoGeral::EmEdicao(cdsViagem)) cdsViagem->Edit();
    cdsViagem->SetValue(QLatin1String(campo), valor);
}

// ---------------------------------------------------------------- the trip

// A new trip control takes the highest code plus one; its legs take theirs
// from GEN_VIAGEM2 as they are added.
void TfrmViagem_Controle::IniciaRegistro()
{
    // The leg fields are cleared first, which also leaves completing mode. The code is set before
    // carregaItinerario runs, because that method opens the legs of whatever code the trip has at
    // that moment.
    if (!cdsViagem->Active()) return;
    limpaItinerario();
    for (QLineEdit* e : {edtCodMotorista, edtNomeMotorista, edtNomeVeiculo}) e->clear();
    m_reserva.clear();
    cdsViagem->Insert();
    cdsViagem->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("VIAGEM"), kChave));
    carregaItinerario();
    FocaControle(dbedtCodVeiculo);
}

void TfrmViagem_Controle::AposMover()
{
    // While a trip is being deleted the legs must not be reloaded here: that would throw away
    // their pending deletes before they are applied.
    if (!cdsViagem->Active() || m_excluindo) return;
    m_reserva = cdsViagem->FieldByName(QStringLiteral("RESERVA"))->AsString();
    // The sheet button stays enabled in a read-only window, since printing changes nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{btnMais, btnMenos, btnEdita, btnPlanilha}) w->setEnabled(!SomenteLeitura || w == btnPlanilha);
    dbedtCodVeiculoExit();
    // The legs are read again unless the same trip is still current and has leg changes waiting.
    // Reloading in that case would lose legs that were added but not yet saved.
    if (codigoViagem() != m_viagemCarregada || !cdsItinerario->Active() || cdsItinerario->ChangeCount() == 0) {
        modoAdicao();
        carregaItinerario();
    }
}

void TfrmViagem_Controle::carregaItinerario()
{
    // Closing drops the dataset's pending changes, and the parameter has to be in place before
    // opening. With the deletes gone, the codes in m_apagados have no further use and are cleared
    // as well.
    cdsItinerario->Close();
    cdsItinerario->SetParam(QStringLiteral("VIAGEM"), codigoViagem());
    cdsItinerario->Open();
    m_apagados.clear();
    m_viagemCarregada = codigoViagem();
    mostraItinerario();
}

// The list shows the legs the next save stores: the stored ones in their
// order, then the ones added, without the leg being completed.
void TfrmViagem_Controle::mostraItinerario()
{
    grdItinerario->clearContents();
    grdItinerario->setRowCount(0);
    // Reads a cell by row number without moving the dataset's current record.
    const auto valor = [this](int r, const char* campo) { return cdsItinerario->RowValue(r, cdsItinerario->FieldByName(QLatin1String(campo))->Index()); };
    if (cdsItinerario->Active()) {
        for (int r = 0; r < cdsItinerario->RecordCount(); ++r) {
            if (cdsItinerario->RowStatus(r) == TUpdateStatus::usDeleted) continue;
            const qint64 cod = valor(r, "COD").toLongLong();
            // The leg being completed is hidden because its data is in the edits. This also lets
            // btnMaisClick through, which refuses to work while the last listed leg has no
            // destination.
            if (cod == m_completando) continue;
            // The arrival reading decides whether a leg is finished. The destination is known from
            // the start through the registered route, but stays blank until then; btnMaisClick
            // recognises an open leg by that blank cell.
            const bool chegou = !valor(r, "KMCHEGADA").isNull();
            QStringList t(cColunas);
            t[cMotorista] = valor(r, "NOME").toString();
            t[cOrigem] = valor(r, "SAIDA").toString();
            t[cDataSaida] = textoData(valor(r, "DATASAIDA"));
            t[cHoraSaida] = textoHora(valor(r, "HORASAIDA"));
            t[cKmSaida] = textoNumero(valor(r, "KMSAIDA"));
            if (chegou) {
                t[cDestino] = valor(r, "CHEGADA").toString();
                t[cDataChegada] = textoData(valor(r, "DATACHEGADA"));
                t[cHoraChegada] = textoHora(valor(r, "HORACHEGADA"));
                t[cKmChegada] = textoNumero(valor(r, "KMCHEGADA"));
                // Distance driven: leaving at 1500 and arriving at 1620 shows 120.
                if (!valor(r, "KMSAIDA").isNull())
                    t[cKmPercorrida] = QString::number(valor(r, "KMCHEGADA").toLongLong() - valor(r, "KMSAIDA").toLongLong());
            }
            t[cCodigo] = QString::number(cod);
            const int linhaNova = grdItinerario->rowCount();
            grdItinerario->insertRow(linhaNova);
            for (int c = 0; c < cColunas; ++c) grdItinerario->setItem(linhaNova, c, new QTableWidgetItem(t[c]));
        }
    }
    if (grdItinerario->rowCount() == 0) {
        grdItinerario->setRowCount(1);   // the empty list is one blank row
        for (int c = 0; c < cColunas; ++c) grdItinerario->setItem(0, c, new QTableWidgetItem());
    } else {
        // The latest leg is selected, which is also the one that btnMenosClick allows to be
        // removed.
        grdItinerario->setCurrentCell(grdItinerario->rowCount() - 1, 0);
    }
}

// Legs in the list (the blank row of an empty list is none).
static int legsDaLista(const QTableWidget* g)
{
    // Counts rows that have a code, so the placeholder row of an empty list gives 0 even though
    // rowCount() is 1.
    int n = 0;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, cCodigo) && !g->item(r, cCodigo)->text().isEmpty()) ++n;
    return n;
}

// Returns to adding after a leg was completed or abandoned: departure fields open again, unless
// the window is read-only, and the second button reads "Remove" instead of "Cancela". It does not
// clear the edits; limpaItinerario does that and then calls this.
void TfrmViagem_Controle::modoAdicao()
{
    for (QLineEdit* e : {edt_cod_local, msk_data_saida, msk_hora_saida, edt_km_saida}) e->setReadOnly(SomenteLeitura);
    btnEdita->setEnabled(!SomenteLeitura);
    btnMenos->setText(QStringLiteral("&Remove"));
    m_completando = 0;
}

void TfrmViagem_Controle::limpaItinerario()
{
    // The driver is left out, so several legs in a row can be entered for one driver without
    // typing the code again. Callers that want the driver gone clear it themselves.
    for (QLineEdit* e : {edt_cod_local, edtOrigem, edtDestino, msk_data_saida, msk_hora_saida, edt_km_saida, msk_data_chegada,
                         msk_hora_chegada, edt_km_chegada})
        e->clear();
    m_kmEntrada.clear();
    modoAdicao();
}

void TfrmViagem_Controle::cancelaTudo()
{
    // Cancel drops the edit in progress and CancelUpdates the changes already posted but not
    // saved. The legs are reloaded last, because undoing a new trip can change which trip is
    // current.
    cdsViagem->Cancel();
    cdsViagem->CancelUpdates();
    modoAdicao();
    carregaItinerario();
}

void TfrmViagem_Controle::dbedtCodVeiculoExit()
{
    // An empty name means "no usable vehicle" to the rest of the window: SalvaPendencias and
    // edt_km_saidaEnter both test it. An unknown or inactive code therefore leaves it empty and
    // blocks the save.
    edtNomeVeiculo->clear();
    // The departure of a leg being completed is the stored one.
    const bool proposta = m_completando == 0;
    if (proposta) {
        // Zero stays as the proposal when the vehicle has no recorded arrival. The remembered
        // reading goes too, or the previous vehicle's odometer would limit this one.
        edt_km_saida->setText(QStringLiteral("0"));
        m_kmEntrada.clear();
    }
    if (!cdsViagem->Active()) return;
    const QString cod = cdsViagem->FieldByName(QStringLiteral("VEICULO"))->AsString();
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select DESCRICAO, ATIVO from VEICULOS where COD = ? and TIPO = 'T'"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    if (linhas.front().value(1).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(S("Veículo está inativado"));
        return;
    }
    edtNomeVeiculo->setText(linhas.front().value(0).toString());
    // The highest arrival reading over all stored trips of the vehicle becomes the proposed
    // departure: if the last arrival was at 1620, the next leg starts with 1620. Legs not yet
    // saved are not in the table and do not count.
    const QVariant ultimo = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select max(i.KMCHEGADA) from VIAGEM2 i join VIAGEM v on v.COD = i.CODVIAGEM where v.VEICULO = ?"),
        {cod.toLongLong()});
    if (proposta && !ultimo.isNull() && ultimo.isValid()) edt_km_saida->setText(QString::number(ultimo.toLongLong()));
}

void TfrmViagem_Controle::dbedtReservaExit()
{
    if (!cdsViagem->Active()) return;
    // m_reserva is refreshed even when nothing else is copied, because msk_hora_saidaExit uses it
    // to decide whether the schedule has to be checked.
    m_reserva = cdsViagem->FieldByName(QStringLiteral("RESERVA"))->AsString();
    if (m_reserva.isEmpty() || SomenteLeitura) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select DESCRICAO, DATASAIDA, HORASAIDA, MOTORISTA, VEICULO from RESERVA where COD = ?"), {m_reserva.toLongLong()});
    if (linhas.isEmpty()) return;
    const QVariantList& v = linhas.front();
    // Cut to 250 characters, the same limit SalvaPendencias applies before saving.
    grava("DESCRICAO", v.value(0).isNull() ? QVariant() : QVariant(v.value(0).toString().left(250)));
    msk_data_saida->setText(textoData(v.value(1)));
    msk_hora_saida->setText(textoHora(v.value(2)));
    edtCodMotorista->setText(textoNumero(v.value(3)));
    // The vehicle has to be in the dataset before dbedtCodVeiculoExit runs, since that method
    // reads the field and not the edit. The driver's look-up below does read its edit, which was
    // filled above.
    grava("VEICULO", v.value(4));
    dbedtCodVeiculoExit();
    edtCodMotoristaExit();
}

void TfrmViagem_Controle::edtCodMotoristaExit()
{
    edtNomeMotorista->clear();
    const QString cod = edtCodMotorista->text().trimmed();
    // Remembered before the query, so an unknown code also counts as looked up. btnMaisClick
    // compares this value with the edit to see whether a look-up is still due.
    m_motoristaMostrado = cod;
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(QStringLiteral("select NOME, ATIVO from MOTORISTA where COD = ?"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    // An inactive driver is reported and the name stays empty, which makes btnMaisClick refuse the
    // leg.
    if (linhas.front().value(1).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(S("Motorista está inativado"));
        return;
    }
    edtNomeMotorista->setText(linhas.front().value(0).toString());
}

void TfrmViagem_Controle::edt_cod_localExit()
{
    edtOrigem->clear();
    edtDestino->clear();
    const QString cod = edt_cod_local->text().trimmed();
    // Serves the same comparison in btnMaisClick as the driver's code. A route that is not found
    // leaves both places empty, and the leg is then refused.
    m_localMostrado = cod;
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(QStringLiteral("select SAIDA, CHEGADA from DISTANCIAS where COD = ?"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    edtOrigem->setText(linhas.front().value(0).toString());
    edtDestino->setText(linhas.front().value(1).toString());
}

bool TfrmViagem_Controle::msk_data_saidaEnter()
{
    // The route comes before the dates. While a leg is being completed the code is already filled
    // from the stored leg, so this passes.
    if (!edt_cod_local->text().trimmed().isEmpty()) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Preencher Local Primeiro!"), edt_cod_local);
    return false;
}

// A date is converted and written back; an arrival before the departure
// takes the other date into the field just left.
bool TfrmViagem_Controle::dataExit(QLineEdit* edit, QLineEdit* outra, bool saida)
{
    // A blank date is accepted on leaving; whether one is required is decided when the leg is
    // added.
    if (TFuncaoGeral::DataVazia(edit->text())) return true;
    const QDate d = leData(edit);
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(S("Data Inválida!"), edit);
        return false;
    }
    edit->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    const QDate o = leData(outra);
    // The flag tells which side was left. With a departure on the 12th and an arrival on the 10th,
    // leaving the arrival changes it to the 12th, while leaving the departure changes that to the
    // 10th. Equal dates stay as they are.
    if (o.isValid() && (saida ? o < d : d < o)) edit->setText(o.toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

bool TfrmViagem_Controle::msk_data_saidaExit() { return dataExit(msk_data_saida, msk_data_chegada, true); }
bool TfrmViagem_Controle::msk_data_chegadaExit() { return dataExit(msk_data_chegada, msk_data_saida, false); }

bool TfrmViagem_Controle::horaExit(QLineEdit* edit)
{
    // The mask admits any four digits, so 25:70 can be typed and is refused by the conversion
    // below. A blank hour passes, as a blank date does.
    if (horaVazia(edit)) return true;
    const QTime t = leHora(edit);
    if (!t.isValid()) {
        TFuncaoGeral::Mensagem(S("Hora Inválida!"), edit);
        return false;
    }
    edit->setText(t.toString(QStringLiteral("HH:mm")));
    return true;
}

bool TfrmViagem_Controle::msk_hora_saidaExit()
{
    if (!horaExit(msk_hora_saida)) return false;
    // The schedule is checked once the hour is valid and just for trips without a reservation; a
    // trip made from one would otherwise clash with its own booking.
    if (!horaVazia(msk_hora_saida) && m_reserva.trimmed().isEmpty()) verificaAgenda();
    return true;
}

bool TfrmViagem_Controle::msk_hora_chegadaExit() { return horaExit(msk_hora_chegada); }

// A trip control without reservation warns when a reservation of the same
// vehicle covers the departure (the earliest one when several do). The
// warning does not keep the leg from being added.
void TfrmViagem_Controle::verificaAgenda()
{
    const QDate saida = leData(msk_data_saida);
    const QString veiculo = cdsViagem->Active() ? cdsViagem->FieldByName(QStringLiteral("VEICULO"))->AsString() : QString();
    if (!saida.isValid() || veiculo.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select first 1 DATASAIDA, HORASAIDA, DATACHEGADA, HORACHEGADA from RESERVA "
                       "where VEICULO = ? and DATASAIDA <= ? and DATACHEGADA >= ? order by DATASAIDA, HORASAIDA, COD"),
        {veiculo.toLongLong(), saida, saida});
    if (linhas.isEmpty()) return;
    const QVariantList& r = linhas.front();
    // The hours are compared as text. This gives the right order because both sides are HH:mm with
    // leading zeros: "08:30" sorts before "14:00".
    const QString hora = msk_hora_saida->text();
    bool choca = false;
    if (r.value(0).toDate() == saida)
        choca = textoHora(r.value(1)) <= hora;
    else if (r.value(2).toDate() == leData(msk_data_chegada))
        choca = textoHora(r.value(3)) > hora;
    if (choca) TFuncaoGeral::Mensagem(S("Data e Hora de Saída Já Agendados para esse Veículo!"), msk_data_saida);
}

void TfrmViagem_Controle::edt_km_saidaEnter()
{
    if (edtNomeVeiculo->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Campo Veículo Vazio, Preecher Primeiro!"), dbedtCodVeiculo);
        return;
    }
    // Kept as the lower limit for this visit to the field; saidaRecusada compares against it.
    // Without a vehicle there is no meaningful reading, so the user is sent to the vehicle first.
    m_kmEntrada = edt_km_saida->text();
}

// The odometer never goes back: a departure below the reading the field had
// is refused and the reading shows again.
bool TfrmViagem_Controle::saidaRecusada()
{
    // Nothing is refused while a leg is being completed, as its departure is fixed, or when no
    // reading was remembered. With 1500 on entry, 1400 is refused and 1500 is put back; 1500 and
    // above pass.
    if (m_completando != 0 || m_kmEntrada.trimmed().isEmpty() || km(edt_km_saida->text()) >= km(m_kmEntrada)) return false;
    edt_km_saida->setText(m_kmEntrada);
    TFuncaoGeral::Mensagem(S("Kilometragem  de Saída inferior a última!"), edt_km_saida);
    return true;
}

bool TfrmViagem_Controle::edt_km_saidaExit() { return !saidaRecusada(); }

// An arrival below the departure is refused and does not stay in the field.
bool TfrmViagem_Controle::chegadaRecusada()
{
    // An equal reading is allowed, so a leg may have a distance of 0. A blank departure counts as
    // 0 in this comparison.
    if (edt_km_chegada->text().trimmed().isEmpty() || km(edt_km_chegada->text()) >= km(edt_km_saida->text())) return false;
    edt_km_chegada->clear();
    TFuncaoGeral::Mensagem(S("Kilometragem de Chegada Menor que a Kilometragem de Saída!"), edt_km_chegada);
    return true;
}

// Readings that differ from the itinerary's registered distance are asked
// about once; true when they agree or the user goes on.
bool TfrmViagem_Controle::confirmaDistancia()
{
    const QString local = edt_cod_local->text().trimmed();
    if (local.isEmpty() || edt_km_chegada->text().trimmed().isEmpty()) return true;
    const qint64 chegada = km(edt_km_chegada->text()), saida = km(edt_km_saida->text());
    // Route and both readings form the key of the question, for example "7|1500|1620". After a Yes
    // the same key is not asked again; changing one of the three values asks anew.
    const QString leitura = local + QLatin1Char('|') + QString::number(saida) + QLatin1Char('|') + QString::number(chegada);
    if (leitura == m_distanciaAceita) return true;
    const QVariant distancia =
        dmConexao->SQLConexao.selectValue(QStringLiteral("select KM from DISTANCIAS where COD = ?"), {local.toLongLong()});
    // A route without a registered distance has nothing to compare with and passes. With 100
    // registered and readings 1500 and 1620, the 120 driven differs and the question appears.
    if (!distancia.isValid() || distancia.isNull() || chegada - saida == distancia.toLongLong()) return true;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         QStringLiteral("Distancia do Cadastro Diferente da kilometragem do Hodometro, Deseja Continuar?"), mbYes | mbNo)
        != mbYes) {
        FocaControle(edt_km_chegada);
        return false;
    }
    m_distanciaAceita = leitura;
    return true;
}

bool TfrmViagem_Controle::edt_km_chegadaExit()
{
    if (edt_km_chegada->text().trimmed().isEmpty()) return true;
    if (chegadaRecusada()) return false;
    // confirmaDistancia returns true both when the distances agree and when the user says Yes. A
    // changed m_distanciaAceita is what tells the Yes apart, and btnMaisClick then finds the key
    // accepted and does not ask twice.
    const QString antes = m_distanciaAceita;
    if (!confirmaDistancia()) return false;
    // Yes to the question adds the leg.
    if (m_distanciaAceita != antes) btnMaisClick();
    return true;
}

// ---------------------------------------------------------------- legs

void TfrmViagem_Controle::btnMaisClick()
{
    if (SomenteLeitura || !cdsViagem->Active()) return;
    // An open leg has to be completed before the next one starts. The count is needed as well as
    // the blank destination, because the placeholder row of an empty list has no destination
    // either.
    const int pernas = legsDaLista(grdItinerario);
    if (pernas > 0 && grdItinerario->item(grdItinerario->rowCount() - 1, cDestino)->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Preencher Chegada do Último Itinerário Primeiro!"), edtCodMotorista);
        return;
    }
    struct Exige {
        bool vazio;
        const char* mensagem;
        QWidget* foco;
    };
    // Codes typed whose look-up has not run yet (the add pressed from the
    // field itself) are looked up now.
    if (edtCodMotorista->text().trimmed() != m_motoristaMostrado) edtCodMotoristaExit();
    if (m_completando == 0 && edt_cod_local->text().trimmed() != m_localMostrado) edt_cod_localExit();
    // The arrival is all or nothing: with its three fields empty the leg is stored as under way,
    // but as soon as one is filled the other two are required.
    const bool semChegada = TFuncaoGeral::DataVazia(msk_data_chegada->text()) && horaVazia(msk_hora_chegada)
        && edt_km_chegada->text().trimmed().isEmpty();
    // Checked from top to bottom and stopped at the first hit, so this order decides which message
    // the user sees. A date or hour that cannot be converted is treated like an empty one.
    const Exige exige[] = {
        {edtNomeMotorista->text().trimmed().isEmpty(), "Campo Motorista Vazio!", edtCodMotorista},
        {edtOrigem->text().trimmed().isEmpty() || edtDestino->text().trimmed().isEmpty(), "Campo Local Vazio!", edt_cod_local},
        {!leData(msk_data_saida).isValid(), "Campo Data de Saída Vazio!", msk_data_saida},
        {!leHora(msk_hora_saida).isValid(), "Campo Hora de Saída Vazio!", msk_hora_saida},
        {edt_km_saida->text().trimmed().isEmpty(), "Campo Km de Saída Vazio!", edt_km_saida},
        {!semChegada && !leData(msk_data_chegada).isValid(), "Campo Data de Chegada Vazio!", msk_data_chegada},
        {!semChegada && !leHora(msk_hora_chegada).isValid(), "Campo Hora de Chegada Vazio!", msk_hora_chegada},
        {!semChegada && edt_km_chegada->text().trimmed().isEmpty(), "Campo Km de Chegada Vazio!", edt_km_chegada},
    };
    for (const Exige& e : exige)
        if (e.vazio) {
            TFuncaoGeral::Mensagem(S(e.mensagem), e.foco);
            return;
        }
    // The readings' own rules hold whichever way the add was reached.
    if (saidaRecusada() || (!semChegada && (chegadaRecusada() || !confirmaDistancia()))) return;
    // Shared by adding and completing. With no arrival typed it writes nothing, so a completed leg
    // keeps the arrival it had. CHEGADA is the place name for the grid and is not stored.
    const auto chegada = [&](TClientDataSet* ds) {
        if (semChegada) return;
        ds->SetValue(QStringLiteral("DATACHEGADA"), leData(msk_data_chegada));
        ds->SetValue(QStringLiteral("HORACHEGADA"), leHora(msk_hora_chegada));
        ds->SetValue(QStringLiteral("KMCHEGADA"), km(edt_km_chegada->text()));
        ds->SetValue(QStringLiteral("CHEGADA"), edtDestino->text());
    };
    if (m_completando == 0) {
        // The code is drawn before Append, so if the generator fails the dataset has no
        // half-filled row to undo.
        qint64 cod = 0;
        try {
            cod = TFuncaoGeral::IncrementaGenerator(QStringLiteral("GEN_VIAGEM2"), 1);
        } catch (const DbError& e) {
            TFuncaoGeral::Mensagem(e.message());
            return;
        }
        cdsItinerario->Append();
        cdsItinerario->SetValue(kChave, cod);
        cdsItinerario->SetValue(QStringLiteral("CODVIAGEM"), codigoViagem());
        cdsItinerario->SetValue(QStringLiteral("MOTORISTA"), edtCodMotorista->text().trimmed().toLongLong());
        // The names are copied from the edits because the joins supply them on loading alone;
        // without this the new row would be blank in the grid.
        cdsItinerario->SetValue(QStringLiteral("NOME"), edtNomeMotorista->text());
        cdsItinerario->SetValue(QStringLiteral("LOCAL"), edt_cod_local->text().trimmed().toLongLong());
        cdsItinerario->SetValue(QStringLiteral("SAIDA"), edtOrigem->text());
        cdsItinerario->SetValue(QStringLiteral("DATASAIDA"), leData(msk_data_saida));
        cdsItinerario->SetValue(QStringLiteral("HORASAIDA"), leHora(msk_hora_saida));
        cdsItinerario->SetValue(QStringLiteral("KMSAIDA"), km(edt_km_saida->text()));
        cdsItinerario->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
        chegada(cdsItinerario);
        cdsItinerario->Post();
    } else {
        // Only the arrival of a completed leg is stored.
        if (!cdsItinerario->Locate(kChave, m_completando)) return;
        cdsItinerario->Edit();
        chegada(cdsItinerario);
        cdsItinerario->Post();
    }
    // Taken before limpaItinerario empties the field. The arrival of one leg is proposed as the
    // departure of the next, so 1620 is carried over; a leg still under way gives no proposal.
    const QString proximaSaida = semChegada ? QString() : edt_km_chegada->text().trimmed();
    limpaItinerario();
    edt_km_saida->setText(proximaSaida);
    mostraItinerario();
    FocaControle(edtCodMotorista);
    // A change in the legs alone leaves the trip untouched, so the trip is put into edit state to
    // go along with them.
    if (cdsItinerario->ChangeCount() > 0 && !TFuncaoGeral::EmEdicao(cdsViagem)) cdsViagem->Edit();
}

void TfrmViagem_Controle::btnEditaClick()
{
    if (SomenteLeitura) return;
    if (legsDaLista(grdItinerario) == 0) {
        TFuncaoGeral::Mensagem(S("Não possue Itinerário para Editar!"), edtCodMotorista);
        return;
    }
    // The last row is taken whatever row is selected: completing applies to the latest leg.
    const qint64 cod = grdItinerario->item(grdItinerario->rowCount() - 1, cCodigo)->text().toLongLong();
    if (!cdsItinerario->Locate(kChave, cod)) return;
    // Reads the record that Locate has just made current, so it must not be used before that call.
    const auto campo = [this](const char* c) { return cdsItinerario->FieldByName(QLatin1String(c))->Value(); };
    edtCodMotorista->setText(textoNumero(campo("MOTORISTA")));
    edt_cod_local->setText(textoNumero(campo("LOCAL")));
    msk_data_saida->setText(textoData(campo("DATASAIDA")));
    msk_hora_saida->setText(textoHora(campo("HORASAIDA")));
    edt_km_saida->setText(textoNumero(campo("KMSAIDA")));
    // The arrival starts blank even if the leg already has one. Leaving it blank and adding keeps
    // the stored values.
    for (QLineEdit* e : {msk_data_chegada, msk_hora_chegada, edt_km_chegada}) e->clear();
    edtCodMotoristaExit();
    edt_cod_localExit();
    for (QLineEdit* e : {edt_cod_local, msk_data_saida, msk_hora_saida, edt_km_saida}) e->setReadOnly(true);
    // Set before the list is drawn again, since mostraItinerario hides the leg with this code.
    m_completando = cod;
    mostraItinerario();
    btnEdita->setEnabled(false);
    btnMenos->setText(QStringLiteral("&Cancela"));
    FocaControle(msk_data_chegada);
}

void TfrmViagem_Controle::btnMenosClick()
{
    if (SomenteLeitura) return;
    // In completing mode this button is "Cancela": it empties the edits, and limpaItinerario
    // resets m_completando so the leg shows in the list again. The dataset has not been changed at
    // that point.
    if (m_completando != 0) {
        for (QLineEdit* e : {edtCodMotorista, edtNomeMotorista}) e->clear();
        limpaItinerario();
        mostraItinerario();
        return;
    }
    const int pernas = legsDaLista(grdItinerario);
    const int atual = grdItinerario->currentRow();
    // The placeholder row has no departure date and so cannot be removed.
    if (pernas == 0 || atual < 0 || !grdItinerario->item(atual, cDataSaida) || grdItinerario->item(atual, cDataSaida)->text().isEmpty())
        return;
    // Removing from the end keeps the odometer chain whole, as each proposed departure comes from
    // the arrival before it.
    if (pernas > 1 && atual != grdItinerario->rowCount() - 1) {
        TFuncaoGeral::Mensagem(S("Aviso! Só é possível excluir sempre o último itinerário!"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Deseja realmete Excluir o Itinerário da Viagem?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    const qint64 cod = grdItinerario->item(grdItinerario->rowCount() - 1, cCodigo)->text().toLongLong();
    if (!cdsItinerario->Locate(kChave, cod)) return;
    // A leg added since the last save exists in the dataset alone, and deleting it there is
    // enough.
    if (cdsItinerario->UpdateStatus() != TUpdateStatus::usInserted) {
        // A stored leg goes from the database at once.
        try {
            TFuncaoConfig::ExecutaComando(QStringLiteral("delete from VIAGEM2 where COD = ? and CODVIAGEM = ?"), true,
                                          {cod, codigoViagem()});
        } catch (const EAbort&) {
            return;
        }
        // Remembered so that BeforeUpdateRecord skips this leg at the next save and
        // pernasPendentes does not count it. This happens after the delete has succeeded; on
        // EAbort the leg stays in the list.
        m_apagados.insert(cod);
    }
    cdsItinerario->Delete();
    // If a leg was added and a stored one removed, the added one still waits and a reload would
    // lose it, so the reload depends on this test.
    if (!pernasPendentes()) carregaItinerario();   // nothing left to save: the list is the stored one
    mostraItinerario();
}

// Leg changes the next save applies (a leg already deleted at once is none).
bool TfrmViagem_Controle::pernasPendentes() const
{
    if (!cdsItinerario->Active()) return false;
    // OldValues is addressed by field position, so the key's index is looked up once before the
    // loop.
    const int cod = cdsItinerario->FieldByName(kChave)->Index();
    for (const TDeltaRecord& d : cdsItinerario->Delta())
        if (d.Kind != TUpdateKind::ukDelete || !m_apagados.contains(d.OldValues.value(cod).toLongLong())) return true;
    return false;
}

// ---------------------------------------------------------------- save, delete

bool TfrmViagem_Controle::SalvaPendencias(bool Pergunta)
{
    // True means the caller may go on, which covers nothing to save, changes given up and a
    // finished save. False keeps the user on the trip because a check or the save refused it.
    if (SomenteLeitura || !cdsViagem->Active()) return true;
    if (!pernasPendentes() && TFuncaoConfig::SemAlteracaoPendente(cdsViagem, QStringLiteral("VEICULO"), metaObject()->className(), false))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Answering No gives up the trip's and the legs' pending changes. A stored leg already
        // removed is not brought back, as the reload reads the table.
        cancelaTudo();
        return true;
    }
    if (edtNomeVeiculo->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Campo Veículo Vazio!"), dbedtCodVeiculo);
        return false;
    }
    // The leg being completed is hidden from the list but exists, so a trip whose one leg is open
    // in the edits is not taken for empty.
    if (legsDaLista(grdItinerario) == 0 && m_completando == 0) {
        TFuncaoGeral::Mensagem(S("Lista do Itinerário da Viagem Vazia!"), edtCodMotorista);
        return false;
    }
    // The trip is edited even when the legs alone changed, so that it too records the user who
    // saved.
    if (!TFuncaoGeral::EmEdicao(cdsViagem)) cdsViagem->Edit();
    cdsViagem->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    const QString descricao = cdsViagem->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (descricao.size() > 250) cdsViagem->SetValue(QStringLiteral("DESCRICAO"), descricao.left(250));
    cdsViagem->Post();
    return Aplica();
}

// The trip control and its legs in one transaction; a new trip control whose
// code another workstation saved meanwhile takes the next one, and its legs
// follow it.
bool TfrmViagem_Controle::Aplica()
{
    bool ok = false;
    try {
        // The trip is listed before its legs, so a new trip's row is there when rows pointing to
        // it arrive. If its code is taken, the second function supplies the next one and the third
        // writes that code into CODVIAGEM of the legs before another try.
        ok = AplicaComChaveLivre(
            cdsViagem, kChave, m_conflitoChave, [this] { return TClientDataSet::ApplyUpdates({cdsViagem, cdsItinerario}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("VIAGEM"), kChave)); },
            [this](const QVariant&, const QVariant& nova) {
                return Territorio::TrocaChaveLista(cdsItinerario, QStringLiteral("CODVIAGEM"), nova);
            });
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return false;
    }
    if (ok) {
        // Cleared after success alone: when a save fails, the deletes are still in the dataset and
        // have to be skipped next time too.
        m_apagados.clear();
        m_viagemCarregada = codigoViagem();
    }
    return ok;
}

// The trip control goes with all its legs, in one transaction.
void TfrmViagem_Controle::btnExcluirViagemClick()
{
    if (SomenteLeitura || !cdsViagem->Active() || cdsViagem->IsEmpty()) return;
    // A trip still being inserted has no row to delete.
    if (cdsViagem->State() == TDataSetState::dsInsert || dbedtCodigo->text().trimmed().isEmpty()) return;
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Pending changes go first, so that the deletes below start from the stored legs. The code is
    // read afterwards, when the current trip is settled, and is needed to return to it on failure.
    cancelaTudo();
    const qint64 codigo = codigoViagem();
    bool ok = false;
    {
        // The legs shown are this trip's until both deletes are applied.
        const QScopedValueRollback<bool> excluindo(m_excluindo, true);
        while (!cdsItinerario->IsEmpty()) {
            cdsItinerario->First();
            cdsItinerario->Delete();
        }
        cdsViagem->Delete();
        try {
            // Legs come before the trip, the reverse of saving, so no leg is left pointing to a
            // deleted trip. Success is a result of 0.
            ok = TClientDataSet::ApplyUpdates({cdsItinerario, cdsViagem}) == 0;
        } catch (const EAbort&) {
            // Refused and already told.
        } catch (const std::exception& e) {
            // Refused, or the report of the refusal failed itself: the clerk
            // reads the system's message.
            try {
                // Has its own try so that a failure while logging cannot keep the user from
                // getting the message below.
                RegistraErro(S("Mensagem aplicação: Ocorreu um erro ao tentar excluir o registro.\r\n               Objeto: cdsViagem"), &e);
            } catch (const std::exception&) {
            }
            MensagemAviso(S("Ocorreu um erro ao tentar excluir o registro."), QStringLiteral("Aviso"));
        }
    }
    if (!ok) {
        // Everything comes back and the window stays on the trip control it
        // was asked to delete.
        cancelaTudo();
        // cancelaTudo may leave another trip current, so the old one is located by code; AposMover
        // then refreshes its vehicle name and legs.
        cdsViagem->Locate(kChave, codigo);
        AposMover();
        return;
    }
    TFuncaoGeral::Mensagem(S("Excuído com Sucesso!"));
    btnCancelarClick();
}

// ---------------------------------------------------------------- searches

QString TfrmViagem_Controle::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DESCRICAO"), S("Descrição da Viagem"), QStringLiteral("E"), 280);
    return p->Pesquisa(QStringLiteral("Viagem"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("select COD, DESCRICAO from VIAGEM order by DESCRICAO"), false);
}

void TfrmViagem_Controle::sbtReservaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Reserva"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("DESCRICAO"), S("Descrição"), QStringLiteral("E"), 260);
    p->AdicionaColuna(QStringLiteral("VEICULO"), S("Veículo"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("MOTORISTA"), QStringLiteral("Motorista"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("DATASAIDA"), S("Saída"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("HORASAIDA"), QStringLiteral("hora"), QStringLiteral("E"), 55);
    const QString c = p->Pesquisa(QStringLiteral("Reservas"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("select COD, DESCRICAO, VEICULO, MOTORISTA, DATASAIDA, HORASAIDA from RESERVA "
                                                 "order by DATASAIDA desc"),
                                  false);
    // An empty result means nothing was chosen. A read-only window can open the search but takes
    // nothing from it.
    if (c.isEmpty() || SomenteLeitura) return;
    // Written to the dataset first, because dbedtReservaExit reads the reservation from there
    // before copying its data.
    grava("RESERVA", c.toLongLong());
    dbedtReservaExit();
    FocaControle(dbedtCodVeiculo);
}

void TfrmViagem_Controle::sbtVeiculoClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DESCRICAO"), S("Veículo"), QStringLiteral("E"), 250);
    p->AdicionaColuna(QStringLiteral("PLACA"), QStringLiteral("Placa"), QStringLiteral("E"), 60);
    const QString c = p->Pesquisa(S("Veículos"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("select COD, DESCRICAO, PLACA from VEICULOS where ATIVO = 'S' and TIPO = 'T' "
                                                 "order by DESCRICAO"),
                                  false);
    if (c.isEmpty() || SomenteLeitura) return;
    grava("VEICULO", c.toLongLong());
    dbedtCodVeiculoExit();
    FocaControle(memo_descricao);
}

void TfrmViagem_Controle::sbtMotoristaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 280);
    const QString c = p->Pesquisa(QStringLiteral("Motorista"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                  QStringLiteral("select COD, NOME from MOTORISTA where ATIVO = 'S' order by NOME"), false);
    if (c.isEmpty()) return;
    // The driver belongs to the leg edits, so the choice goes into the edit itself, and
    // edtCodMotoristaExit reads it from there.
    edtCodMotorista->setText(c);
    edtCodMotoristaExit();
    FocaControle(edt_cod_local);
}

void TfrmViagem_Controle::sbtLocalClick()
{
    // While a leg is being completed its route is fixed. The read-only edit would not stop this
    // code from changing it, hence the test.
    if (edt_cod_local->isReadOnly()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("SAIDA"), QStringLiteral("Origem"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("CHEGADA"), QStringLiteral("Destino"), QStringLiteral("E"), 220);
    p->AdicionaColuna(QStringLiteral("KM"), QStringLiteral("KM"), QStringLiteral("E"), 60);
    const QString c = p->Pesquisa(QStringLiteral("Local"), QStringLiteral("COD"), QStringLiteral("SAIDA"),
                                  QStringLiteral("select COD, SAIDA, CHEGADA, KM from DISTANCIAS order by COD"), false);
    if (c.isEmpty()) return;
    edt_cod_local->setText(c);
    edt_cod_localExit();
    FocaControle(msk_data_saida);
}

// ---------------------------------------------------------------- vehicle sheet

void TfrmViagem_Controle::btnPlanilhaClick()
{
    if (legsDaLista(grdItinerario) == 0) {
        TFuncaoGeral::Mensagem(S("Lista do Itinerário da Viagem Vazia!"), edtCodMotorista);
        return;
    }
    // Row 0 is the first leg listed, whose departure goes on the sheet. A leg being completed is
    // hidden and so cannot supply it.
    const auto texto = [this](int c) { return grdItinerario->item(0, c) ? grdItinerario->item(0, c)->text() : QString(); };
    const QString veiculo = cdsViagem->FieldByName(QStringLiteral("VEICULO"))->AsString();
    // The sheet identifies the vehicle by its plate, which is not among the trip's fields and is
    // looked up by code; without a vehicle it stays blank.
    const QString placa = veiculo.isEmpty() ? QString()
        : Territorio::NomePorCodigo(QStringLiteral("select PLACA from VEICULOS where COD = ?"), veiculo);
    // A local object used as a report builder and not shown as a window. Its strings are filled
    // before Gera runs, since Gera reads them while rendering.
    TfrmTransp_PlanVeiculo planilha;
    planilha.Motorista = texto(cMotorista);
    planilha.Veiculo = placa;
    planilha.Controle = dbedtCodigo->text().trimmed();
    planilha.Local = texto(cOrigem);
    planilha.Data = texto(cDataSaida);
    planilha.Km = texto(cKmSaida);
    planilha.Hora = texto(cHoraSaida);
    TReportOutput::Preview(planilha.Gera(), this);
}
