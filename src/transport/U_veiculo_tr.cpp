/*
 * Keeps the vehicle register for one of two kinds, transport (T) or establishment (V), on top of
 * the record window of TfrmCadEndereco. FormShow takes the kind from the shared connection object,
 * and it then decides which rows are loaded, how a new vehicle is stored and whether the seats are
 * required. The edit fields are bound to the dataset; the brand's name and the fuel list are not,
 * so AposMover and the exit handlers keep them in step with it. ValidaGravacao checks a record
 * before saving, Aplica writes it and copes with a code already taken, and MotivoBloqueio decides
 * on deletion.
 */
#include "U_veiculo_tr.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"
#include "UTransporteCad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

REGISTRA_CLASSE(Tfrm_veiculo_tr);

namespace {
// Used for the next free code and for recognising a key conflict on save, so both have to name the
// table and key that the query below loads.
const QString kTabela = QStringLiteral("VEICULOS");
const QString kChave = QStringLiteral("COD");
} // namespace

// The base class supplies the dataset and the common controls; this constructor renames some, adds
// the vehicle's own and binds them. No rows are requested here, because the kind is not known
// until FormShow.
Tfrm_veiculo_tr::Tfrm_veiculo_tr(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsVeiculos"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"))
{
    setObjectName(QStringLiteral("frm_veiculo_tr"));
    setWindowTitle(QStringLiteral("Cadastro de Veículos"));
    // One dataset under two names: what the base class does to cdsCadastro happens to cdsVeiculos.
    cdsVeiculos = cdsCadastro;
    // A field bound or set further down has to be in this list. TIPO is selected as well as
    // filtered, because IniciaRegistro writes it.
    cdsVeiculos->CommandText = QStringLiteral(
        "select COD, TIPO, PLACA, DESCRICAO, MARCA, CHASSI, COR, PASSAGEIRO, PATRIMONIO, ANO, COMBUSTIVEL, CAPACIDADE, "
        "CONSMINIMO, CONSMAXIMO, RECEFI, MTUR, ATIVO from VEICULOS where TIPO = :TIPO order by COD");
    // A code already taken is not reported as an error but noted in m_conflitoChave, for Aplica to
    // act on. Other failures go to ErroReconciliacao.
    cdsVeiculos->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };

    DbeDescricao = dbedtNome;
    DbeDescricao->setObjectName(QStringLiteral("DbeDescricao"));
    DbeDescricao->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblNome->setText(QStringLiteral("Descrição:"));
    spbtnPesqCod->setObjectName(QStringLiteral("spbtnPesqVeiculo"));
    for (QLabel* l : {lblCodigo, lblNome}) l->setStyleSheet(QStringLiteral("color: blue;"));

    DbePlaca = componente<QLineEdit>(this, "DbePlaca");
    DbePlaca->setMaximumWidth(90);
    dbedtCodMarca = componente<QLineEdit>(this, "dbedtCodMarca");
    dbedtCodMarca->setMaximumWidth(60);
    TransporteCad::SoDigitos(dbedtCodMarca, 9);
    EdtNomeMarca = Territorio::campoNome(this, "EdtNomeMarca", QStringLiteral("Descrição da Marca do Veículo"));
    EdtNomeMarca->setToolTip(QStringLiteral("Descrição da Marca do Veículo"));
    spbtnPesqMarca = botao<QToolButton>(this, "spbtnPesqMarca", QStringLiteral("..."));
    spbtnCriaMarca = botao<QToolButton>(this, "spbtnCriaMarca", QStringLiteral("+"));
    // A click on these buttons leaves the focus where it was, and Tab skips them. The keyboard
    // reaches them through F2 and F3 in eventFilter.
    for (QToolButton* b : {spbtnPesqMarca, spbtnCriaMarca}) b->setFocusPolicy(Qt::NoFocus);
    DbeChassi = componente<QLineEdit>(this, "DbeChassi");
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", QStringLiteral("Ativo"));
    DbeCor = componente<QLineEdit>(this, "DbeCor");
    DbeNumeroPass = componente<QLineEdit>(this, "DbeNumeroPass");
    TransporteCad::SoDigitos(DbeNumeroPass, 4);
    DbePatrimonio = componente<QLineEdit>(this, "DbePatrimonio");
    DbeAno = componente<QLineEdit>(this, "DbeAno");
    TransporteCad::SoDigitos(DbeAno, 4);
    cboxCombustivel = componente<QComboBox>(this, "cboxCombustivel");
    // A fuel can be chosen but not typed, so the text looked up in cboxCombustivelExit is an entry
    // of the list or empty.
    cboxCombustivel->setEditable(false);
    DbeTanque = componente<QLineEdit>(this, "DbeTanque");
    DbeNumeroRecefi = componente<QLineEdit>(this, "DbeNumeroRecefi");
    DbeMtur = componente<QLineEdit>(this, "DbeMtur");
    DbeConsumoMin = componente<QLineEdit>(this, "DbeConsumoMin");
    DbeConsumoMax = componente<QLineEdit>(this, "DbeConsumoMax");
    for (QLineEdit* e : {DbeTanque, DbeConsumoMin, DbeConsumoMax}) TransporteCad::SoDecimal(e);

    // Code, plate, description, brand, chassis and active, colour and seats,
    // asset and year, fuel and tank, the two registrations, the consumption.
    QLabel* lblPlaca = rotulo(QStringLiteral("Placa:"), DbePlaca, this, QStringLiteral("lblPlaca"));
    QLabel* lblPass = rotulo(QStringLiteral("Passageiros:"), DbeNumeroPass, this, QStringLiteral("lblPassageiros"));
    for (QLabel* l : {lblPlaca, lblPass}) l->setStyleSheet(QStringLiteral("color: blue;"));
    // The plate comes before the description in the window.
    gradeCampos->removeWidget(lblNome);
    gradeCampos->removeWidget(dbedtNome);
    // The description, taken out of the grid just above, goes back in row 2 under the plate; the
    // rows added after it run from 3 to 9.
    gradeCampos->addWidget(lblPlaca, 1, 0);
    gradeCampos->addWidget(DbePlaca, 1, 1);
    gradeCampos->addWidget(lblNome, 2, 0);
    gradeCampos->addWidget(dbedtNome, 2, 1);
    auto* linhaMarca = new QHBoxLayout;
    linhaMarca->addWidget(dbedtCodMarca);
    linhaMarca->addWidget(spbtnPesqMarca);
    linhaMarca->addWidget(spbtnCriaMarca);
    linhaMarca->addWidget(EdtNomeMarca);
    gradeCampos->addWidget(rotulo(QStringLiteral("Marca:"), dbedtCodMarca, this, QStringLiteral("lblMarca")), 3, 0);
    gradeCampos->addLayout(linhaMarca, 3, 1);
    auto* linhaChassi = new QHBoxLayout;
    linhaChassi->addWidget(DbeChassi);
    linhaChassi->addWidget(dbchkAtivo);
    gradeCampos->addWidget(rotulo(QStringLiteral("Chassi:"), DbeChassi, this, QStringLiteral("lblChassi")), 4, 0);
    gradeCampos->addLayout(linhaChassi, 4, 1);
    auto* linhaCor = new QHBoxLayout;
    linhaCor->addWidget(DbeCor);
    linhaCor->addWidget(lblPass);
    linhaCor->addWidget(DbeNumeroPass);
    gradeCampos->addWidget(rotulo(QStringLiteral("Cor:"), DbeCor, this, QStringLiteral("lblCor")), 5, 0);
    gradeCampos->addLayout(linhaCor, 5, 1);
    auto* linhaPatr = new QHBoxLayout;
    linhaPatr->addWidget(DbePatrimonio);
    linhaPatr->addWidget(rotulo(QStringLiteral("Ano:"), DbeAno, this, QStringLiteral("lblAno")));
    linhaPatr->addWidget(DbeAno);
    gradeCampos->addWidget(rotulo(QStringLiteral("Patrimônio:"), DbePatrimonio, this, QStringLiteral("lblPatrimonio")), 6, 0);
    gradeCampos->addLayout(linhaPatr, 6, 1);
    auto* linhaComb = new QHBoxLayout;
    linhaComb->addWidget(cboxCombustivel);
    linhaComb->addWidget(rotulo(QStringLiteral("Tanque:"), DbeTanque, this, QStringLiteral("lblTanque")));
    linhaComb->addWidget(DbeTanque);
    gradeCampos->addWidget(rotulo(QStringLiteral("Combustível:"), cboxCombustivel, this, QStringLiteral("lblCombustivel")), 7, 0);
    gradeCampos->addLayout(linhaComb, 7, 1);
    auto* linhaReg = new QHBoxLayout;
    linhaReg->addWidget(DbeNumeroRecefi);
    linhaReg->addWidget(rotulo(QStringLiteral("MTUR:"), DbeMtur, this, QStringLiteral("lblMtur")));
    linhaReg->addWidget(DbeMtur);
    gradeCampos->addWidget(rotulo(QStringLiteral("RECEFI:"), DbeNumeroRecefi, this, QStringLiteral("lblRecefi")), 8, 0);
    gradeCampos->addLayout(linhaReg, 8, 1);
    auto* grpConsumo = new QGroupBox(QStringLiteral(" Consumo Combust. "), this);
    auto* lc = new QHBoxLayout(grpConsumo);
    lc->addWidget(rotulo(QStringLiteral("Mín.:"), DbeConsumoMin, this, QStringLiteral("lblConsMin")));
    lc->addWidget(DbeConsumoMin);
    lc->addWidget(rotulo(QStringLiteral("Máx.:"), DbeConsumoMax, this, QStringLiteral("lblConsMax")));
    lc->addWidget(DbeConsumoMax);
    gradeCampos->addWidget(grpConsumo, 9, 1);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));

    // Each call puts its second field right after its first, so the calls have to follow the chain
    // from the code to the save button. A new field needs the link around it split in two.
    setTabOrder(dbedtCodigo, DbePlaca);
    setTabOrder(DbePlaca, DbeDescricao);
    setTabOrder(DbeDescricao, dbedtCodMarca);
    setTabOrder(dbedtCodMarca, DbeChassi);
    setTabOrder(DbeChassi, dbchkAtivo);
    setTabOrder(dbchkAtivo, DbeCor);
    setTabOrder(DbeCor, DbeNumeroPass);
    setTabOrder(DbeNumeroPass, DbePatrimonio);
    setTabOrder(DbePatrimonio, DbeAno);
    setTabOrder(DbeAno, cboxCombustivel);
    setTabOrder(cboxCombustivel, DbeTanque);
    setTabOrder(DbeTanque, DbeNumeroRecefi);
    setTabOrder(DbeNumeroRecefi, DbeMtur);
    setTabOrder(DbeMtur, DbeConsumoMin);
    setTabOrder(DbeConsumoMin, DbeConsumoMax);
    setTabOrder(DbeConsumoMax, btnGravar);

    // COMBUSTIVEL is missing from these bindings on purpose: the column holds a code while the
    // list shows names, so cboxCombustivelExit and AposMover translate between them.
    DataBinding::bindEdit(DbePlaca, cdsVeiculos, QStringLiteral("PLACA"));
    DataBinding::bindEdit(dbedtCodMarca, cdsVeiculos, QStringLiteral("MARCA"));
    DataBinding::bindEdit(DbeChassi, cdsVeiculos, QStringLiteral("CHASSI"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsVeiculos, QStringLiteral("ATIVO"));
    DataBinding::bindEdit(DbeCor, cdsVeiculos, QStringLiteral("COR"));
    DataBinding::bindEdit(DbeNumeroPass, cdsVeiculos, QStringLiteral("PASSAGEIRO"));
    DataBinding::bindEdit(DbePatrimonio, cdsVeiculos, QStringLiteral("PATRIMONIO"));
    DataBinding::bindEdit(DbeAno, cdsVeiculos, QStringLiteral("ANO"));
    DataBinding::bindEdit(DbeTanque, cdsVeiculos, QStringLiteral("CAPACIDADE"));
    DataBinding::bindEdit(DbeNumeroRecefi, cdsVeiculos, QStringLiteral("RECEFI"));
    DataBinding::bindEdit(DbeMtur, cdsVeiculos, QStringLiteral("MTUR"));
    DataBinding::bindEdit(DbeConsumoMin, cdsVeiculos, QStringLiteral("CONSMINIMO"));
    DataBinding::bindEdit(DbeConsumoMax, cdsVeiculos, QStringLiteral("CONSMAXIMO"));
    for (QWidget* w : std::initializer_list<QWidget*>{DbePlaca, dbedtCodMarca, cboxCombustivel}) w->installEventFilter(this);
    connect(spbtnPesqMarca, &QToolButton::clicked, this, &Tfrm_veiculo_tr::spbtnPesqMarcaClick);
    connect(spbtnCriaMarca, &QToolButton::clicked, this, &Tfrm_veiculo_tr::spbtnCriaMarcaClick);
}

bool Tfrm_veiculo_tr::eventFilter(QObject* watched, QEvent* event)
{
    // F2 searches for a brand and F3 opens the brand register. Returning true keeps the key from
    // the field and from the base class, while the focus events below are still passed on.
    if (event->type() == QEvent::KeyPress && watched == dbedtCodMarca) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2) {
            spbtnPesqMarca->click();
            return true;
        }
        if (k == Qt::Key_F3) {
            spbtnCriaMarca->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == DbePlaca) DbePlacaEnter();
        if (watched == cboxCombustivel) cboxCombustivelEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // A focus loss that SaidaReal does not accept runs none of these exit handlers.
        if (watched == DbePlaca) DbePlacaExit();
        if (watched == dbedtCodMarca) dbedtCodMarcaExit();
        if (watched == cboxCombustivel) cboxCombustivelExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

QString Tfrm_veiculo_tr::TituloPerguntaSalvar() const { return TdmGeral::TituloSistema(); }

void Tfrm_veiculo_tr::FormShow(QObject* Sender)
{
    // The list is filled before the base class's FormShow, so that AposMover has entries to select
    // from.
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("COMBUSTIVEL"), cboxCombustivel, -1, 2);
    // Without a connection object the kind is empty and fails the next test.
    m_modo = dmConexao ? dmConexao->TipoVeiculo : QString();
    if (m_modo != QLatin1String("T") && m_modo != QLatin1String("V")) {
        // Nobody said which vehicles: the window goes once its showing is over.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        // Returns without the base class's FormShow, and with TIPO not set.
        return;
    }
    setWindowTitle(m_modo == QLatin1String("T") ? QStringLiteral("Cadastro de Veículos - Transporte")
                                                : QStringLiteral("Cadastro de Veículos - Estabelecimento"));
    // Closed before the kind is set, so that a window shown again does not keep the rows of the
    // earlier kind.
    cdsVeiculos->Close();
    cdsVeiculos->SetParam(QStringLiteral("TIPO"), m_modo);
    TfrmCadEndereco::FormShow(Sender);
}

void Tfrm_veiculo_tr::IniciaRegistro()
{
    if (!cdsVeiculos->Active()) return;
    cdsVeiculos->Insert();
    // The code is a proposal, not a reservation: two workstations may both be offered 58, and the
    // second to save needs another, which Aplica finds.
    cdsVeiculos->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    // The query loads by TIPO, so a vehicle stored without it would appear in neither window.
    cdsVeiculos->SetValue(QStringLiteral("TIPO"), m_modo);
    cdsVeiculos->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    // The list is not bound, so it would go on showing the previous vehicle's fuel.
    cboxCombustivel->setCurrentIndex(-1);
    // When DbePlaca already has the focus, no entry event follows, and a refused plate would
    // otherwise be replaced by one remembered from the previous vehicle.
    m_placaEntrada.clear();
    FocaControle(DbePlaca);
}

// After every move: the brand's name and the fuel of the vehicle shown.
void Tfrm_veiculo_tr::AposMover()
{
    // Runs before the test because it also handles a closed dataset, by clearing the brand's name.
    dbedtCodMarcaExit();
    if (!cdsVeiculos->Active()) return;
    TFuncaoConfig::SelecionaComboTabNome(cboxCombustivel, QStringLiteral("COMBUSTIVEL"), QString(),
                                         cdsVeiculos->FieldByName(QStringLiteral("COMBUSTIVEL"))->AsString());
}

// Searches the whole table without regard to TIPO, since both kinds share it. The vehicle's own
// code is excluded, so it does not clash with itself, and an invalid value means that no row was
// found.
bool Tfrm_veiculo_tr::placaEmUso(const QString& placa) const
{
    return dmConexao->SQLConexao
        .selectValue(QStringLiteral("select first 1 1 from VEICULOS where PLACA = ? and COD <> ?"),
                     {placa, cdsVeiculos->FieldByName(kChave)->AsLargeInt()})
        .isValid();
}

void Tfrm_veiculo_tr::DbePlacaEnter()
{
    if (cdsVeiculos->Active()) m_placaEntrada = cdsVeiculos->FieldByName(QStringLiteral("PLACA"))->AsString();
}

// A plate is seven characters and, on a new vehicle, one no other vehicle
// has (of either kind). A refused plate goes back to what the field held.
bool Tfrm_veiculo_tr::DbePlacaExit()
{
    // A record that is merely being viewed passes, so an old plate is not judged until someone
    // edits the record.
    if (!cdsVeiculos->Active() || !TFuncaoGeral::EmEdicao(cdsVeiculos)) return true;
    const QString placa = cdsVeiculos->FieldByName(QStringLiteral("PLACA"))->AsString().trimmed();
    QString motivo;
    // An empty plate passes here, so the user can leave the field, and is refused in
    // ValidaGravacao instead. "ABC123" has six characters and is refused; "ABC1234" goes on to the
    // test for duplicates.
    if (!placa.isEmpty() && placa.size() < 7)
        motivo = QStringLiteral("A placa deve ter 7 caracteres.");
    else if (!placa.isEmpty() && cdsVeiculos->State() == TDataSetState::dsInsert && placaEmUso(placa))
        motivo = QStringLiteral("Já existe um veículo com a mesma placa.");
    if (motivo.isEmpty()) return true;
    // A field that was empty on entry goes back to null, not to an empty text.
    cdsVeiculos->SetValue(QStringLiteral("PLACA"), m_placaEntrada.isEmpty() ? QVariant() : QVariant(m_placaEntrada));
    TFuncaoGeral::Mensagem(motivo, DbePlaca);
    return false;
}

// Shows the name for the brand code in the dataset, and nothing for a blank code. It changes no
// data, so AposMover and the brand search call it as well.
void Tfrm_veiculo_tr::dbedtCodMarcaExit()
{
    const QString marca = cdsVeiculos->Active() ? cdsVeiculos->FieldByName(QStringLiteral("MARCA"))->AsString() : QString();
    EdtNomeMarca->setText(marca.trimmed().isEmpty() ? QString()
                                                    : TFuncaoConfig::NomeTabNome(QStringLiteral("MARCA_VEICULO"), marca, QString()));
}

void Tfrm_veiculo_tr::spbtnPesqMarcaClick()
{
    FocaControle(dbedtCodMarca);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Marca do Veículo"), QStringLiteral("E"), 300);
    const QString codigo = p->Pesquisa(
        QStringLiteral("Marca"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select n.Cod, n.Nome from TAB_NOME n join TAB_TIPO t on t.COD = n.TAB_TIPO_COD "
                       "where n.ATIVO = 'S' and upper(t.NOME) = 'MARCA_VEICULO' order by n.Nome"),
        false);
    // A read-only window can open the search, but the choice is not stored.
    if (codigo.isEmpty() || SomenteLeitura) return;
    // A dataset at rest has to enter edit mode before a value is set; one already being inserted
    // or edited stays as it is.
    if (!TFuncaoGeral::EmEdicao(cdsVeiculos)) cdsVeiculos->Edit();
    cdsVeiculos->SetValue(QStringLiteral("MARCA"), codigo.toLongLong());
    dbedtCodMarcaExit();
    FocaControle(DbePlaca);
}

void Tfrm_veiculo_tr::spbtnCriaMarcaClick() { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("MARCA_VEICULO"), false); }

// The position on entry lets the exit tell a change from a mere visit.
void Tfrm_veiculo_tr::cboxCombustivelEnter() { m_combustivelEntrada = cboxCombustivel->currentIndex(); }

void Tfrm_veiculo_tr::cboxCombustivelExit()
{
    // Passing through the list without a change, say entry 2 on entering and 2 on leaving, returns
    // here and does not put the record into edit mode.
    if (cboxCombustivel->currentIndex() == m_combustivelEntrada || SomenteLeitura || !cdsVeiculos->Active()) return;
    // The new position becomes the reference, so the call from ValidaGravacao and a later focus
    // loss do not store the same choice twice.
    m_combustivelEntrada = cboxCombustivel->currentIndex();
    if (!TFuncaoGeral::EmEdicao(cdsVeiculos)) cdsVeiculos->Edit();
    cdsVeiculos->SetValue(QStringLiteral("COMBUSTIVEL"),
                          TFuncaoConfig::CampoTabNome(QStringLiteral("COMBUSTIVEL"), cboxCombustivel->currentText(), QStringLiteral("Cod")));
}

bool Tfrm_veiculo_tr::ValidaGravacao()
{
    // A fuel chosen and saved without leaving the list is stored too.
    cboxCombustivelExit();
    // Blanks alone count as empty. The checks below stop at the first failure, so the user gets
    // one message at a time.
    auto vazio = [this](const char* campo) { return cdsVeiculos->FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty(); };
    if (vazio("PLACA")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Placa Vazio!"), DbePlaca);
        return false;
    }
    if (vazio("DESCRICAO")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Descrição Vazio!"), DbeDescricao);
        return false;
    }
    // A vehicle of an establishment may be saved without a number of seats.
    if (m_modo != QLatin1String("V") && vazio("PASSAGEIRO")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Passageiro Vazio!"), DbeNumeroPass);
        return false;
    }
    // Tested again because another workstation may have saved the plate since the field was left.
    // As in DbePlacaExit, the test applies to a new vehicle and not to a change in an existing
    // one.
    if (cdsVeiculos->State() == TDataSetState::dsInsert
        && placaEmUso(cdsVeiculos->FieldByName(QStringLiteral("PLACA"))->AsString().trimmed())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Já existe um veículo com a mesma placa."), DbePlaca);
        return false;
    }
    return true;
}

// A vehicle numbered by the next free code takes the next one when another
// workstation saved that code meanwhile.
bool Tfrm_veiculo_tr::Aplica()
{
    try {
        // The first function saves with no error tolerated and the second finds a new code.
        // m_conflitoChave, set by OnReconcileError during the save, tells a taken code from any
        // other failure. If 58 was taken meanwhile and is now the last one, the vehicle moves to
        // 59.
        return AplicaComChaveLivre(
            cdsVeiculos, kChave, m_conflitoChave, [this] { return cdsVeiculos->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        // A database error reaches the caller as a failed save, not as an exception.
        return false;
    }
}

// Trips, trip control, expense entries and establishments keep the vehicle.
QString Tfrm_veiculo_tr::MotivoBloqueio(const QString& codigo)
{
    // Each entry gives a table, its column with the vehicle's code and the message for the user.
    // The column's name varies from table to table, and a new table that refers to vehicles needs
    // an entry of its own.
    return PrimeiraGuarda({{"RESERVA", "VEICULO", "Não pode ser excluído, possue viagem agendada!"},
                           {"VIAGEM", "VEICULO", "Não pode ser excluído, possue vínculos!"},
                           {"TRDESPESAS", "VEICULOS", "Não pode ser excluído, possue vínculos!"},
                           {"ESTAB_VEICULO", "VEICULO_COD", "Não pode ser excluído, possue vínculos!"}},
                          codigo.toLongLong());
}

QString Tfrm_veiculo_tr::PesquisaCodigo()
{
    // m_modo is joined into the query text below, so any other value ends the search here with an
    // empty answer.
    if (m_modo != QLatin1String("T") && m_modo != QLatin1String("V")) return QString();
    // ATIVO is not tested in this search, so inactive vehicles can be found and opened too.
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("PLACA"), QStringLiteral("Placa"), QStringLiteral("E"), 60);
    p->AdicionaColuna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), QStringLiteral("E"), 170);
    p->AdicionaColuna(QStringLiteral("CHASSI"), QStringLiteral("Chassis"), QStringLiteral("E"), 90);
    // The kind is one of the two letters above, never typed text.
    return p->Pesquisa(QStringLiteral("Veículo"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                       QStringLiteral("select COD, PLACA, DESCRICAO, CHASSI, PATRIMONIO, ANO, COMBUSTIVEL, CONSMINIMO, "
                                      "CONSMAXIMO, MARCA, COR, PASSAGEIRO, RECEFI, MTUR from VEICULOS where TIPO = '")
                           + m_modo + QStringLiteral("' order by DESCRICAO"),
                       false);
}
