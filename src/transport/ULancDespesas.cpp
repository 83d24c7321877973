/*
 * Records transport expenses as an entry in TRDESPESAS with its lines in TRDESPESAS2, held in two
 * datasets that are saved and deleted together. The entry's fields are bound to controls, while a
 * line is typed in loose edits and enters cdsItemDesp when the add button is pressed. Moving to
 * another entry reloads its lines, and m_lancamentoCarregado remembers whose lines are loaded so
 * that unsaved ones survive a refresh of the same entry. Leaving a code field looks up its name,
 * and an empty vehicle name later blocks the save. A save passes through SalvaPendencias to
 * Aplica, which can give a new entry another code and carry its lines along.
 */
#include "ULancDespesas.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "ReportModel.h"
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
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmLancDespesas);

namespace {
// Key field of TRDESPESAS, used for reading, locating and numbering an entry.
const QString kChave = QStringLiteral("COD");
QString S(const char* t) { return QString::fromUtf8(t); }
QString dinheiro(double v) { return TReportFormat::number(v, 2, false); }
} // namespace

// The base receives VEICULOS as its second field, so the edit it treats as the name holds the
// vehicle code here.
TfrmLancDespesas::TfrmLancDespesas(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsDespesas"), QStringLiteral("COD"), QStringLiteral("VEICULOS"))
{
    setObjectName(QStringLiteral("frmLancDespesas"));
    setWindowTitle(S("Lançamento de Despesas"));
    cdsDespesas = cdsCadastro;
    cdsDespesas->CommandText =
        QStringLiteral("select COD, DATA, RESERVA, VEICULOS, FORNECEDORES, DOCUMENTO, DESCRICAO from TRDESPESAS order by COD");
    // A key already taken is not reported here: the flag tells AplicaComChaveLivre, called in
    // Aplica, that the refusal was about the code. Other refusals go to the ordinary error
    // handling.
    cdsDespesas->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("TRDESPESAS"), kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    cdsItemDesp = new TClientDataSet(this, QStringLiteral("cdsItemDesp"));
    // The left join keeps lines that have no driver, and coalesce keeps TOTAL from becoming null
    // when there is no discount. With VALOR 10, QTD 3 and DESCONTO 5, SUBTOTAL is 30 and TOTAL is
    // 25.
    cdsItemDesp->CommandText = QStringLiteral(
        "select i.TRDESPESAS, i.TRITENS, t.DESCRICAO, i.VALOR, i.QTD, i.DESCONTO, i.DATA, i.KM, i.MOTORISTA, m.NOME, "
        "cast(i.VALOR * i.QTD as double precision) as SUBTOTAL, "
        "cast(i.VALOR * i.QTD - coalesce(i.DESCONTO, 0) as double precision) as TOTAL "
        "from TRDESPESAS2 i join TRITENS t on t.COD = i.TRITENS left join MOTORISTA m on m.COD = i.MOTORISTA "
        "where i.TRDESPESAS = :DESPESA order by i.TRITENS");
    cdsItemDesp->UpdateTableName = QStringLiteral("TRDESPESAS2");
    // A line is identified by its entry and item codes alone. The item description, the driver
    // name and the two computed columns are not stored in TRDESPESAS2, so they must be left out of
    // the update; a new joined or computed column in the select needs adding here too.
    cdsItemDesp->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("TRDESPESAS"), QStringLiteral("TRITENS")});
        for (const char* f : {"DESCRICAO", "NOME", "SUBTOTAL", "TOTAL"}) ds.FieldByName(QLatin1String(f))->InUpdate = false;
    };
    if (dmConexao) cdsItemDesp->SetConnection(&dmConexao->SQLConexao);

    // Small helpers for the repeated controls: a tool button that takes no focus, a narrow edit
    // for digits, and a display field for a looked-up name.
    auto ferramenta = [this](const char* nome, const char* texto) {
        auto* b = botao<QToolButton>(this, nome, S(texto));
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

    spbtnPesqCod->setObjectName(QStringLiteral("spbtnPesqLancto"));
    TransporteCad::SoDigitos(dbedtCodigo, 12);
    dbedtDocto = componente<QLineEdit>(this, "dbedtDocto");
    dbedtDocto->setMaxLength(30);
    dbedtData = componente<QLineEdit>(this, "dbedtData");
    dbedtData->setMaximumWidth(100);
    // The base's name edit becomes the vehicle code edit, keeping the binding the base has for it;
    // that is why dbedtVeiculo has no bindEdit below.
    dbedtVeiculo = dbedtNome;
    dbedtVeiculo->setObjectName(QStringLiteral("dbedtVeiculo"));
    dbedtVeiculo->setMaximumWidth(70);
    TransporteCad::SoDigitos(dbedtVeiculo, 9);
    lblNome->setText(QStringLiteral("Veiculo:"));
    edtNomeVeic = mostra("edtNomeVeic", "Descrição do veículo");
    spbtnPesqVeic = ferramenta("spbtnPesqVeic", "...");
    spbtnPesqVeic->setAccessibleName(QStringLiteral("Pesquisar veículo"));
    spbtnCriaVeiculo = ferramenta("spbtnCriaVeiculo", "+");
    spbtnCriaVeiculo->setAccessibleName(QStringLiteral("Incluir veículo"));
    dbedtReserva = codigo("dbedtReserva", 9);
    spbtnPesqReserva = ferramenta("spbtnPesqReserva", "...");
    spbtnPesqReserva->setAccessibleName(QStringLiteral("Pesquisar reserva"));
    dbedtFornec = codigo("dbedtFornec", 9);
    edtNomeForn = mostra("edtNomeForn", "Nome do fornecedor");
    spbtnPesqForn = ferramenta("spbtnPesqForn", "...");
    spbtnPesqForn->setAccessibleName(QStringLiteral("Pesquisar fornecedor"));
    spbtnCriaFornec = ferramenta("spbtnCriaFornec", "+");
    spbtnCriaFornec->setAccessibleName(QStringLiteral("Incluir fornecedor"));
    dbmemDescr = componente<QPlainTextEdit>(this, "dbmemDescr");
    dbmemDescr->setTabChangesFocus(true);
    dbmemDescr->setMaximumHeight(50);

    edtCodItem = codigo("edtCodItem", 12);
    edtNomeDesp = mostra("edtNomeDesp", "Descrição da despesa");
    spbtnPesqItem = ferramenta("spbtnPesqItem", "...");
    spbtnPesqItem->setAccessibleName(QStringLiteral("Pesquisar despesa"));
    spbtnCriaDesp = ferramenta("spbtnCriaDesp", "+");
    spbtnCriaDesp->setAccessibleName(QStringLiteral("Incluir despesa"));
    msk_data_chegada = componente<QLineEdit>(this, "msk_data_chegada");
    // The mask keeps its slashes in text() even when nothing is typed, so a blank date is tested
    // with DataVazia and not with isEmpty.
    msk_data_chegada->setInputMask(QStringLiteral("99/99/9999;_"));
    msk_data_chegada->setMaximumWidth(100);
    msk_data_chegada->setToolTip(S("Data de Chegada do Veículo"));
    edtCodMotorista = codigo("edtCodMotorista", 9);
    edtNomeMotorista = mostra("edtNomeMotorista", "Nome do motorista");
    spbtnPesqMotor = ferramenta("spbtnPesqMotor", "...");
    spbtnPesqMotor->setAccessibleName(QStringLiteral("Pesquisar motorista"));
    spbtnCriaMotora = ferramenta("spbtnCriaMotora", "+");
    spbtnCriaMotora->setAccessibleName(QStringLiteral("Incluir motorista"));
    edt_km_chegada = componente<QLineEdit>(this, "edt_km_chegada");
    edt_km_chegada->setMaxLength(7);
    edt_km_chegada->setMaximumWidth(80);
    edt_km_chegada->setToolTip(S("Kilometragem do Veículo na Chegada"));
    edtValor = componente<QLineEdit>(this, "edtValor");
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtSubTotal = mostra("edtSubTotal", "Subtotal");
    edtDesconto = componente<QLineEdit>(this, "edtDesconto");
    for (QLineEdit* e : {edtValor, edtDesconto}) TransporteCad::SoDecimal(e);
    for (QLineEdit* e : {edtValor, edtQuant, edtSubTotal, edtDesconto}) e->setMaximumWidth(90);
    bt_adicionar = botao<QPushButton>(this, "bt_adicionar", QStringLiteral("&Item +"));
    bt_remover = botao<QPushButton>(this, "bt_remover", QStringLiteral("&Item -"));
    // The grid shows cdsItemDesp through m_modelo. carregaLinhas sets the same columns and titles
    // again, so a column changed here must change there too.
    grdDespesa = Territorio::grade(this, "grdDespesa", cdsItemDesp, m_modelo,
                                   {QStringLiteral("TRITENS"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"), QStringLiteral("QTD"),
                                    QStringLiteral("SUBTOTAL"), QStringLiteral("DESCONTO"), QStringLiteral("TOTAL")},
                                   {S("Cód."), S("Descrição"), QStringLiteral("Valor"), QStringLiteral("Quantid"), QStringLiteral("Subtotal"),
                                    QStringLiteral("Desconto"), QStringLiteral("Total")});
    grdDespesa->setAccessibleName(QStringLiteral("Itens da despesa"));
    edtLinhaMotorista = mostra("edtLinhaMotorista", "Motorista da linha");
    edtLinhaData = mostra("edtLinhaData", "Data da linha");
    edtLinhaKm = mostra("edtLinhaKm", "Km da linha");
    lblTotal = new QLabel(QStringLiteral("Total Geral: 0,00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Autorização"));
    popupComprov = new QMenu(this);
    popupComprov->setObjectName(QStringLiteral("popupComprov"));
    btnCancelar->setText(QStringLiteral("Cancelar"));

    auto linha = [](std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws) l->addWidget(w);
        return l;
    };
    // Adds a label and its control to a row, so that several pairs can share one line of the form.
    const auto par = [this](QHBoxLayout* l, const char* titulo, QWidget* w) {
        l->addWidget(rotulo(S(titulo), w, this));
        l->addWidget(w);
    };
    // The base has already placed these two in the grid. They are taken out, which does not
    // destroy them, and go back in row 2 because the document and date take row 1.
    gradeCampos->removeWidget(lblNome);
    gradeCampos->removeWidget(dbedtVeiculo);
    gradeCampos->addWidget(rotulo(QStringLiteral("Documento:"), dbedtDocto, this), 1, 0);
    auto* ld = linha({dbedtDocto});
    par(ld, "Data:", dbedtData);
    gradeCampos->addLayout(ld, 1, 1);
    gradeCampos->addWidget(lblNome, 2, 0);
    gradeCampos->addLayout(linha({dbedtVeiculo, spbtnPesqVeic, spbtnCriaVeiculo, edtNomeVeic}), 2, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Reserva:"), dbedtReserva, this), 3, 0);
    auto* lr = linha({dbedtReserva, spbtnPesqReserva});
    lr->addStretch();
    gradeCampos->addLayout(lr, 3, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Fornec.:"), dbedtFornec, this), 4, 0);
    gradeCampos->addLayout(linha({dbedtFornec, spbtnPesqForn, spbtnCriaFornec, edtNomeForn}), 4, 1);
    gradeCampos->addWidget(rotulo(S("Descrição:"), dbmemDescr, this), 5, 0);
    gradeCampos->addWidget(dbmemDescr, 5, 1);

    auto* gboxItens = new QGroupBox(this);
    gboxItens->setObjectName(QStringLiteral("gboxItens"));
    auto* gi = new QGridLayout(gboxItens);
    gi->addWidget(rotulo(QStringLiteral("Despesa:"), edtCodItem, this), 0, 0);
    auto* l1 = linha({edtCodItem, spbtnPesqItem, spbtnCriaDesp, edtNomeDesp});
    par(l1, "Data:", msk_data_chegada);
    gi->addLayout(l1, 0, 1);
    gi->addWidget(rotulo(QStringLiteral("Motorista:"), edtCodMotorista, this), 1, 0);
    auto* l2 = linha({edtCodMotorista, spbtnPesqMotor, spbtnCriaMotora, edtNomeMotorista});
    par(l2, "Km:", edt_km_chegada);
    gi->addLayout(l2, 1, 1);
    auto* l3 = new QHBoxLayout;
    par(l3, "Valor:", edtValor);
    par(l3, "Quantid.:", edtQuant);
    par(l3, "Subtotal:", edtSubTotal);
    par(l3, "Desconto:", edtDesconto);
    l3->addWidget(bt_adicionar);
    l3->addWidget(bt_remover);
    gi->addLayout(l3, 2, 0, 1, 2);
    auto* rodape = new QHBoxLayout;
    par(rodape, "Motorista:", edtLinhaMotorista);
    par(rodape, "Data:", edtLinhaData);
    par(rodape, "KM:", edtLinhaKm);
    rodape->addStretch();
    rodape->addWidget(lblTotal);

    // The cast is unchecked: the base must have given the window a QVBoxLayout. The three inserts
    // put the line fields, the grid and the footer, in that order, after the first item of that
    // layout. The stretch of 1 lets the grid take the spare height.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->insertWidget(1, gboxItens);
    principal->insertWidget(2, grdDespesa, 1);
    principal->insertLayout(3, rodape);
    principal->addLayout(linhaDeBotoes({btnImprimir}));

    QWidget* ordem[] = {dbedtCodigo, dbedtDocto, dbedtData, dbedtVeiculo, dbedtReserva, dbedtFornec, dbmemDescr, edtCodItem,
                        msk_data_chegada, edtCodMotorista, edt_km_chegada, edtValor, edtQuant, edtDesconto, bt_adicionar,
                        bt_remover, grdDespesa, btnGravar};
    // Each call places one control right after the previous one, so the calls must run along the
    // array from its start to form a single chain.
    for (size_t k = 1; k < std::size(ordem); ++k) setTabOrder(ordem[k - 1], ordem[k]);

    DataBinding::bindEdit(dbedtDocto, cdsDespesas, QStringLiteral("DOCUMENTO"));
    DataBinding::bindEdit(dbedtData, cdsDespesas, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtReserva, cdsDespesas, QStringLiteral("RESERVA"));
    DataBinding::bindEdit(dbedtFornec, cdsDespesas, QStringLiteral("FORNECEDORES"));
    DataBinding::bindMemo(dbmemDescr, cdsDespesas, QStringLiteral("DESCRICAO"));
    // These edits send their keys and focus changes to eventFilter, where the searches and lookups
    // begin. A new code field must be listed here and there.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, dbedtVeiculo, dbedtReserva, dbedtFornec, edtCodItem, edtCodMotorista})
        w->installEventFilter(this);
    for (QLineEdit* e : {edtValor, edtQuant, edtDesconto}) connect(e, &QLineEdit::textChanged, this, &TfrmLancDespesas::edtValorChange);
    // The footer shows driver, date and km of the current line, which the grid has no columns for,
    // so it must follow the cursor.
    connect(cdsItemDesp, &TClientDataSet::recordChanged, this, &TfrmLancDespesas::mostraLinha);
    connect(bt_adicionar, &QPushButton::clicked, this, &TfrmLancDespesas::bt_adicionarClick);
    connect(bt_remover, &QPushButton::clicked, this, &TfrmLancDespesas::bt_removerClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmLancDespesas::btnImprimirClick);
    btnImprimir->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is filled anew at each right click and is shown only if it received some entry.
    connect(btnImprimir, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        popupComprovPopup();
        if (!popupComprov->isEmpty()) popupComprov->popup(btnImprimir->mapToGlobal(pos));
    });
    connect(spbtnPesqVeic, &QToolButton::clicked, this, &TfrmLancDespesas::spbtnPesqVeicClick);
    connect(spbtnPesqReserva, &QToolButton::clicked, this, &TfrmLancDespesas::spbtnPesqReservaClick);
    connect(spbtnPesqForn, &QToolButton::clicked, this, &TfrmLancDespesas::spbtnPesqFornClick);
    connect(spbtnPesqItem, &QToolButton::clicked, this, &TfrmLancDespesas::spbtnPesqItemClick);
    connect(spbtnPesqMotor, &QToolButton::clicked, this, &TfrmLancDespesas::spbtnPesqMotorClick);
    auto abre = [](const char* nome) { TFuncaoConfig::AbreForm(QLatin1String(nome), 0, 0, 0); };
    // The type is set before the window opens, so that it is already there when the vehicle window
    // starts. T is also the type that the vehicle search below asks for.
    connect(spbtnCriaVeiculo, &QToolButton::clicked, this, [abre] {
        if (dmConexao) dmConexao->TipoVeiculo = QStringLiteral("T");
        abre("frm_veiculo_tr");
    });
    // Same order as for vehicles: the supplier type is set first and the window opened after it.
    connect(spbtnCriaFornec, &QToolButton::clicked, this, [abre] {
        if (dmConexao) dmConexao->TipoFornecedor = QStringLiteral("Tran");
        abre("frmCadFornecedor");
    });
    connect(spbtnCriaDesp, &QToolButton::clicked, this, [abre] { abre("frmCadItensDespesa"); });
    connect(spbtnCriaMotora, &QToolButton::clicked, this, [abre] { abre("frm_motorista_tr"); });
    // The base's own delete must be unhooked first; with both connected, one click would run two
    // deletions, and the base's knows nothing of the lines.
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmLancDespesas::btnExcluirLanctoClick);
}

void TfrmLancDespesas::FormShow(QObject* Sender) { TfrmCadEndereco::FormShow(Sender); }

// Turns F2 and F3 into clicks on the buttons beside each code edit, and focus changes into
// lookups. Lookup events are not consumed: they go on to the base, so the edit still gets its
// focus handling.
bool TfrmLancDespesas::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        struct Par {
            QObject* edit;
            QAbstractButton* pesquisa;
            QAbstractButton* cria;
        };
        // The trip has a search but no include button, hence the null; F3 there is not consumed
        // and passes on to the base.
        const Par pares[] = {{dbedtVeiculo, spbtnPesqVeic, spbtnCriaVeiculo}, {dbedtReserva, spbtnPesqReserva, nullptr},
                             {dbedtFornec, spbtnPesqForn, spbtnCriaFornec},   {edtCodItem, spbtnPesqItem, spbtnCriaDesp},
                             {edtCodMotorista, spbtnPesqMotor, spbtnCriaMotora}};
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
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == dbedtData) dbedtDataEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // Reached only for exits that SaidaReal accepts. The date has no exit action; it acts on
        // entry, above.
        if (watched == dbedtVeiculo) dbedtVeiculoExit();
        else if (watched == dbedtReserva) dbedtReservaExit();
        else if (watched == dbedtFornec) dbedtFornecExit();
        else if (watched == edtCodItem) edtCodItemExit();
        else if (watched == edtCodMotorista) edtCodMotoristaExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// Code of the current entry, or 0 when the dataset is closed or the field is empty. carregaLinhas
// uses that 0 as its parameter and m_lancamentoCarregado may hold it too, so 0 stands for no
// entry.
qint64 TfrmLancDespesas::codigoLancamento() const
{
    if (!cdsDespesas->Active()) return 0;
    const QString c = cdsDespesas->FieldByName(kChave)->AsString();
    return c.isEmpty() ? 0 : c.toLongLong();
}

// Reads a number typed in the Brazilian way. With a comma present, points are thousands marks and
// are dropped: "1.234,50" becomes 1234.50. With no comma the point is the decimal sign, so "1.5"
// stays 1.5. Empty or unreadable text returns false and sets valor to 0, which callers that ignore
// the result rely on.
bool TfrmLancDespesas::numero(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

// ---------------------------------------------------------------- the entry

static QDate hoje() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }

// Starts a new entry with the next code and the session date. The code is only a proposal until
// the save, when Aplica may replace it.
void TfrmLancDespesas::IniciaRegistro()
{
    if (!cdsDespesas->Active()) return;
    cdsDespesas->Insert();
    cdsDespesas->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("TRDESPESAS"), kChave));
    cdsDespesas->SetValue(QStringLiteral("DATA"), hoje());
    // Must come after the code is set, since the lines are opened by that code. It also drops the
    // lines of the entry shown before.
    carregaLinhas();
    FocaControle(dbedtDocto);
}

// Puts the date back if it was erased from a new entry; a stored entry with no date is left as it
// is.
void TfrmLancDespesas::dbedtDataEnter()
{
    if (cdsDespesas->Active() && cdsDespesas->State() == TDataSetState::dsInsert
        && cdsDespesas->FieldByName(QStringLiteral("DATA"))->IsNull())
        cdsDespesas->SetValue(QStringLiteral("DATA"), hoje());
}

// Moving to another entry shows its vehicle, supplier and lines; unsaved
// lines of the entry shown stay while it is shown.
void TfrmLancDespesas::AposMover()
{
    // While an entry is being deleted, a reload here would close cdsItemDesp and lose the
    // deletions waiting to be applied, so the flag stops it.
    if (!cdsDespesas->Active() || m_excluindo) return;
    for (QWidget* w : std::initializer_list<QWidget*>{bt_adicionar, bt_remover}) w->setEnabled(!SomenteLeitura);
    dbedtVeiculoExit();
    dbedtFornecExit();
    // Reloading throws away unsaved lines, so it happens when the entry is another one, the lines
    // are closed, or nothing in them has changed. Otherwise the lines stay and only the total is
    // redone.
    if (codigoLancamento() != m_lancamentoCarregado || !cdsItemDesp->Active() || cdsItemDesp->ChangeCount() == 0) carregaLinhas();
    else CalculaTotal();
}

// Reopens the lines for the current entry. The dataset is closed first so that the query runs
// again with the new parameter; pending line changes are lost, so callers must have decided that
// beforehand.
void TfrmLancDespesas::carregaLinhas()
{
    cdsItemDesp->Close();
    cdsItemDesp->SetParam(QStringLiteral("DESPESA"), codigoLancamento());
    cdsItemDesp->Open();
    // AposMover compares this with the current code to know whether the lines on screen belong to
    // the entry.
    m_lancamentoCarregado = codigoLancamento();
    m_modelo->SetColumns({QStringLiteral("TRITENS"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"), QStringLiteral("QTD"),
                          QStringLiteral("SUBTOTAL"), QStringLiteral("DESCONTO"), QStringLiteral("TOTAL")},
                         {S("Cód."), S("Descrição"), QStringLiteral("Valor"), QStringLiteral("Quantid"), QStringLiteral("Subtotal"),
                          QStringLiteral("Desconto"), QStringLiteral("Total")});
    CalculaTotal();
    mostraLinha();
}

// Fills the footer from the current line, or empties it when there is none. A line with no date
// shows an empty field.
void TfrmLancDespesas::mostraLinha()
{
    const bool linha = cdsItemDesp->Active() && !cdsItemDesp->IsEmpty();
    edtLinhaMotorista->setText(linha ? cdsItemDesp->FieldByName(QStringLiteral("NOME"))->AsString() : QString());
    const QDate d = linha ? cdsItemDesp->FieldByName(QStringLiteral("DATA"))->AsDate() : QDate();
    edtLinhaData->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edtLinhaKm->setText(linha ? cdsItemDesp->FieldByName(QStringLiteral("KM"))->AsString() : QString());
}

// Sums subtotal minus discount over the lines, unsaved ones included. A null discount converts to
// 0: lines of 30 with discount 5 and of 12 with none give 37.
void TfrmLancDespesas::CalculaTotal()
{
    double total = 0;
    if (cdsItemDesp->Active()) {
        // Reading by row and column index leaves the cursor where it is, so the selected line and
        // the footer do not change while the sum runs.
        const int sub = cdsItemDesp->FieldByName(QStringLiteral("SUBTOTAL"))->Index();
        const int desc = cdsItemDesp->FieldByName(QStringLiteral("DESCONTO"))->Index();
        for (int r = 0; r < cdsItemDesp->RecordCount(); ++r)
            total += cdsItemDesp->RowValue(r, sub).toDouble() - cdsItemDesp->RowValue(r, desc).toDouble();
    }
    lblTotal->setText(QStringLiteral("Total Geral: ") + TReportFormat::number(total, 2, true));
}

// Shows the vehicle's name. The name is cleared first and stays empty for an unknown or inactive
// vehicle, and SalvaPendencias takes the empty name as no vehicle chosen; so this is part of the
// validation and not just display.
void TfrmLancDespesas::dbedtVeiculoExit()
{
    edtNomeVeic->clear();
    if (!cdsDespesas->Active()) return;
    const QString cod = cdsDespesas->FieldByName(QStringLiteral("VEICULOS"))->AsString();
    if (cod.isEmpty()) return;
    const auto linhas =
        dmConexao->SQLConexao.select(QStringLiteral("select DESCRICAO, ATIVO from VEICULOS where COD = ?"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    // Only the value N refuses the vehicle; a null ATIVO passes.
    if (linhas.front().value(1).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(S("Veículo está inativado"));
        return;
    }
    edtNomeVeic->setText(linhas.front().value(0).toString());
}

// A trip chosen gives the entry its vehicle.
void TfrmLancDespesas::dbedtReservaExit()
{
    // Works only while the entry is being edited or inserted, so passing through the field when
    // browsing changes nothing.
    if (!cdsDespesas->Active() || !TFuncaoGeral::EmEdicao(cdsDespesas)) return;
    const QString cod = cdsDespesas->FieldByName(QStringLiteral("RESERVA"))->AsString();
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(QStringLiteral("select VEICULO from RESERVA where COD = ?"), {cod.toLongLong()});
    // An unknown trip leaves the vehicle as it was.
    if (!linhas.isEmpty()) cdsDespesas->SetValue(QStringLiteral("VEICULOS"), linhas.front().value(0));
}

// Shows the supplier's name. The query asks for the transport type as well as the code, so the
// code of a supplier of another type leaves the name empty.
void TfrmLancDespesas::dbedtFornecExit()
{
    edtNomeForn->clear();
    if (!cdsDespesas->Active()) return;
    const QString cod = cdsDespesas->FieldByName(QStringLiteral("FORNECEDORES"))->AsString();
    if (cod.isEmpty()) return;
    edtNomeForn->setText(Territorio::NomePorCodigo(
        QStringLiteral("select NOME_FORNECEDORES from FORNECEDORES where CODI_FORNECEDORES = ? and TIPO = 'Transporte'"), cod));
}

// ---------------------------------------------------------------- lines

void TfrmLancDespesas::edtCodItemExit()
{
    // Prepares a line for the typed item: name, quantity 1 and the default unit value. The
    // quantity goes back to 1 at each exit, even if another had been typed. The name left empty
    // for an unknown code is what keeps bt_adicionarClick from adding it.
    edtNomeDesp->clear();
    edtQuant->setText(QStringLiteral("1"));
    const QString cod = edtCodItem->text().trimmed();
    if (!cod.isEmpty()) {
        const auto linhas =
            dmConexao->SQLConexao.select(QStringLiteral("select DESCRICAO, VLRUNITARIO from TRITENS where COD = ?"), {cod.toLongLong()});
        if (!linhas.isEmpty()) {
            edtNomeDesp->setText(linhas.front().value(0).toString());
            // An item without a default value empties the field, so the price of a previous item
            // is not carried over.
            edtValor->setText(linhas.front().value(1).isNull() ? QString() : dinheiro(linhas.front().value(1).toDouble()));
        }
    }
    // A blank line date takes the entry's date; one already typed is kept.
    if (TFuncaoGeral::DataVazia(msk_data_chegada->text()) && cdsDespesas->Active()) {
        const QDate d = cdsDespesas->FieldByName(QStringLiteral("DATA"))->AsDate();
        if (d.isValid()) msk_data_chegada->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

// Same pattern as the vehicle lookup: cleared first, filled only when the driver exists and is not
// marked N.
void TfrmLancDespesas::edtCodMotoristaExit()
{
    edtNomeMotorista->clear();
    const QString cod = edtCodMotorista->text().trimmed();
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(QStringLiteral("select NOME, ATIVO from MOTORISTA where COD = ?"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    if (linhas.front().value(1).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(S("Motorista está inativado"));
        return;
    }
    edtNomeMotorista->setText(linhas.front().value(0).toString());
}

// Recalculates the subtotal at each keystroke in value, quantity or discount. The figure shown
// here already has the discount taken off, unlike the SUBTOTAL column: quantity 3, value 10,00 and
// discount 5,00 show 25,00, while the column holds 30.
void TfrmLancDespesas::edtValorChange()
{
    double qtd = 0, valor = 0, desconto = 0;
    // Half-typed or missing numbers, and a value that is not above zero, clear the subtotal with
    // no message, since the clerk may still be typing.
    const bool ok = !edtQuant->text().trimmed().isEmpty() && numero(edtQuant->text(), qtd) && numero(edtValor->text(), valor) && valor > 0;
    if (!ok) {
        edtSubTotal->clear();
        return;
    }
    // The result is ignored on purpose of the sum: an empty discount leaves 0.
    numero(edtDesconto->text(), desconto);
    edtSubTotal->setText(dinheiro(qtd * valor - desconto));
}

// Empties the fields of the line being typed. The quantity stays blank until edtCodItemExit puts
// the 1 back.
void TfrmLancDespesas::limpaLinha()
{
    for (QLineEdit* e : {edtCodItem, edtNomeDesp, edtValor, edtQuant, edtCodMotorista, edtNomeMotorista, edt_km_chegada,
                         msk_data_chegada, edtSubTotal, edtDesconto})
        e->clear();
}

// The same item twice makes one line with the quantities summed.
void TfrmLancDespesas::bt_adicionarClick()
{
    if (SomenteLeitura || !cdsDespesas->Active()) return;
    double valor = 0;
    numero(edtValor->text(), valor);
    // Does nothing, with no message, when the item has no name, the value is zero or unreadable,
    // or the quantity is blank. The name stands for a code that was found in TRITENS.
    if (edtNomeDesp->text().trimmed().isEmpty() || valor == 0 || edtQuant->text().trimmed().isEmpty()) return;
    double qtd = 0;
    if (!numero(edtQuant->text(), qtd)) {
        TFuncaoGeral::Mensagem(S("Quantidade inválida: informe um número, como 2 ou 1,5."), edtQuant);
        return;
    }
    double desconto = 0;
    numero(edtDesconto->text(), desconto);
    const qint64 item = edtCodItem->text().trimmed().toLongLong();
    // Entry and item together identify a line when it is updated, so a repeated item must change
    // the existing line instead of adding another.
    if (cdsItemDesp->Locate(QStringLiteral("TRITENS"), item)) {
        cdsItemDesp->Edit();
        // Asked only when the prices differ. Answering no keeps the old price for the whole line,
        // and the quantity is added all the same.
        if (valor != cdsItemDesp->FieldByName(QStringLiteral("VALOR"))->AsFloat()
            && Dialogs::message(TMsgIcon::Question, QStringLiteral("Adicionar"), QStringLiteral("Valores dos itens diferem, alterar valor atual do item?"),
                                mbYes | mbNo)
                   == mbYes)
            cdsItemDesp->SetValue(QStringLiteral("VALOR"), valor);
        // A line with 2 that receives 1,5 becomes 3,5.
        cdsItemDesp->SetValue(QStringLiteral("QTD"), cdsItemDesp->FieldByName(QStringLiteral("QTD"))->AsFloat() + qtd);
    } else {
        cdsItemDesp->Append();
        // The line carries the entry's code from the start; if the save changes that code, Aplica
        // rewrites it in the lines.
        cdsItemDesp->SetValue(QStringLiteral("TRDESPESAS"), codigoLancamento());
        cdsItemDesp->SetValue(QStringLiteral("TRITENS"), item);
        // Description and driver name are set only so that the grid and footer can show them
        // before a reload; BeforeUpdateRecord keeps them out of the database.
        cdsItemDesp->SetValue(QStringLiteral("DESCRICAO"), edtNomeDesp->text());
        cdsItemDesp->SetValue(QStringLiteral("VALOR"), valor);
        cdsItemDesp->SetValue(QStringLiteral("QTD"), qtd);
        cdsItemDesp->SetValue(QStringLiteral("DESCONTO"), desconto);
        const QDate d = QDate::fromString(msk_data_chegada->text(), QStringLiteral("dd/MM/yyyy"));
        // An incomplete or impossible date is stored as null, and so are an empty km and an empty
        // driver below.
        cdsItemDesp->SetValue(QStringLiteral("DATA"), d.isValid() ? QVariant(d) : QVariant());
        cdsItemDesp->SetValue(QStringLiteral("KM"), edt_km_chegada->text().trimmed().isEmpty() ? QVariant() : QVariant(edt_km_chegada->text().trimmed()));
        const QString motorista = edtCodMotorista->text().trimmed();
        cdsItemDesp->SetValue(QStringLiteral("MOTORISTA"), motorista.isEmpty() ? QVariant() : QVariant(motorista.toLongLong()));
        cdsItemDesp->SetValue(QStringLiteral("NOME"), edtNomeMotorista->text());
    }
    // The select computes these two columns only when the lines are opened, so a new or changed
    // line needs them worked out here, by the same formula. Price 10 and quantity 3 with discount
    // 5 give 30 and 25. CalculaTotal reads the SUBTOTAL set here.
    const double v = cdsItemDesp->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    const double q = cdsItemDesp->FieldByName(QStringLiteral("QTD"))->AsFloat();
    cdsItemDesp->SetValue(QStringLiteral("SUBTOTAL"), v * q);
    cdsItemDesp->SetValue(QStringLiteral("TOTAL"), v * q - cdsItemDesp->FieldByName(QStringLiteral("DESCONTO"))->AsFloat());
    cdsItemDesp->Post();
    // The lines are part of the entry, so changing one puts the entry in edit state as well.
    if (!TFuncaoGeral::EmEdicao(cdsDespesas)) cdsDespesas->Edit();
    limpaLinha();
    CalculaTotal();
    mostraLinha();
    FocaControle(edtCodItem);
}

// Takes the current line out of the dataset after confirmation. The database is not touched until
// Aplica sends the changes, and cancelling the entry brings the line back.
void TfrmLancDespesas::bt_removerClick()
{
    if (SomenteLeitura || !cdsItemDesp->Active() || cdsItemDesp->IsEmpty()) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    cdsItemDesp->Delete();
    if (!TFuncaoGeral::EmEdicao(cdsDespesas)) cdsDespesas->Edit();
    CalculaTotal();
    mostraLinha();
}

// ---------------------------------------------------------------- save, delete

bool TfrmLancDespesas::SalvaPendencias(bool Pergunta)
{
    // True means there is nothing to hold the caller back: the entry was saved, discarded or had
    // no changes. False means a check or the save itself failed.
    if (SomenteLeitura || !cdsDespesas->Active()) return true;
    // Lines have their own count of changes; looking at the entry alone would miss an entry where
    // only a line was altered.
    const bool linhas = cdsItemDesp->Active() && cdsItemDesp->ChangeCount() > 0;
    if (!linhas && TFuncaoConfig::SemAlteracaoPendente(cdsDespesas, QStringLiteral("VEICULOS"), metaObject()->className(), false))
        return true;
    // Refusing to save discards the entry's changes and the lines', and still counts as settled.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo) != mbYes) {
        cancelaTudo();
        return true;
    }
    // Tests the looked-up name and not the code, so an unknown or inactive vehicle is refused as
    // well as an empty one.
    if (edtNomeVeic->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Veiculo não selecionado"), dbedtVeiculo);
        return false;
    }
    // An entry with no lines is not saved, which also covers one whose lines were all removed.
    if (!cdsItemDesp->Active() || cdsItemDesp->IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Itens não inseridos"), edtCodItem);
        return false;
    }
    // Closes the edit still open, so that its values are among the changes Aplica sends.
    cdsDespesas->CheckBrowseMode();
    return Aplica();
}

// The entry and its lines in one transaction: a refused line leaves neither
// the entry nor any line stored, and the entry stays on screen as typed. A
// new entry whose code another workstation saved meanwhile takes the next
// one, and its lines follow it.
bool TfrmLancDespesas::Aplica()
{
    bool ok = false;
    try {
        // The entry goes before its lines, because they refer to its code. The other two functions
        // serve the retry: one fetches the next free code, the other writes it in the lines. If
        // the proposed code was 50 and is now taken, the entry gets the next one and no line keeps
        // 50.
        ok = AplicaComChaveLivre(
            cdsDespesas, kChave, m_conflitoChave, [this] { return TClientDataSet::ApplyUpdates({cdsDespesas, cdsItemDesp}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("TRDESPESAS"), kChave)); },
            [this](const QVariant&, const QVariant& nova) {
                return Territorio::TrocaChaveLista(cdsItemDesp, QStringLiteral("TRDESPESAS"), nova);
            });
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return false;
    }
    // The code may have changed during the save. Without this, AposMover would take the lines on
    // screen for those of another entry.
    if (ok) m_lancamentoCarregado = codigoLancamento();
    return ok;
}

// Cancel drops the edit still open and CancelUpdates the changes already posted. The lines are
// then read again from the database, since the current entry may no longer be the same one.
void TfrmLancDespesas::cancelaTudo()
{
    cdsDespesas->Cancel();
    cdsDespesas->CancelUpdates();
    carregaLinhas();
}

// An entry goes with all its lines, in one transaction.
void TfrmLancDespesas::btnExcluirLanctoClick()
{
    if (SomenteLeitura || !cdsDespesas->Active() || cdsDespesas->IsEmpty()) return;
    // A new entry is not in the database yet, so there is nothing to delete.
    if (cdsDespesas->State() == TDataSetState::dsInsert || dbedtCodigo->text().trimmed().isEmpty()) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    // Pending changes are dropped first, so that the deletion works on the lines as stored and not
    // on unsaved ones.
    cancelaTudo();
    // Kept because the deletion moves the cursor, and a refusal must find this entry again.
    const qint64 codigo = codigoLancamento();
    bool ok = false;
    {
        // Holds AposMover back while the records disappear. The flag returns to its old value at
        // the end of the block, even if an exception leaves it.
        const QScopedValueRollback<bool> excluindo(m_excluindo, true);
        // Each deletion shortens the dataset, so the first line is taken again and again until
        // none is left.
        while (!cdsItemDesp->IsEmpty()) {
            cdsItemDesp->First();
            cdsItemDesp->Delete();
        }
        cdsDespesas->Delete();
        try {
            // Lines go before the entry, the reverse of the save, because they refer to it. Zero
            // means no record was refused; anything else leads to the restore below.
            ok = TClientDataSet::ApplyUpdates({cdsItemDesp, cdsDespesas}) == 0;
        } catch (const EAbort&) {
            // Refused and already told.
        } catch (const std::exception& e) {
            // Refused, or the report of the refusal failed itself (no error
            // file can be written): the clerk reads the system's message.
            try {
                // Writing the error record may itself throw; that is swallowed so the message
                // below still appears and the restore still runs.
                RegistraErro(S("Mensagem aplicação: Ocorreu um erro ao tentar excluir o registro.\r\n               Objeto: cdsDespesas"), &e);
            } catch (const std::exception&) {
            }
            MensagemAviso(S("Ocorreu um erro ao tentar excluir o registro."), QStringLiteral("Aviso"));
        }
    }
    if (!ok) {
        // Refused: everything comes back and the window stays on the entry
        // it was asked to delete, so a second "Excluir" means that one again.
        cancelaTudo();
        // The restore may leave the cursor on another entry, so the original is located by the
        // code kept above.
        cdsDespesas->Locate(kChave, codigo);
        // Must follow the Locate: cancelaTudo loaded the lines of whichever entry was current at
        // that moment.
        carregaLinhas();
    }
    for (QLineEdit* e : {edtCodItem, edtValor, edtQuant, edtSubTotal}) e->clear();
    // The flag is off again here, so this refreshes names, lines and total for the entry now
    // current.
    AposMover();
}

// ---------------------------------------------------------------- print

void TfrmLancDespesas::btnImprimirClick()
{
    // The report receives the code shown on screen and reads the stored data by it, under this
    // window's name and the button's.
    ReportGenerator()->Imprimir(objectName(), QStringLiteral("btnImprimir"), ReportGenerator()->GetNomeDocumento(),
                                {QStringLiteral("CODIGO")}, {dbedtCodigo->text()});
}

void TfrmLancDespesas::popupComprovPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Transporte"), objectName(), 4, popupComprov, btnImprimir);
}

// ---------------------------------------------------------------- searches

QString TfrmLancDespesas::PesquisaCodigo()
{
    // The column names given here must match the aliases in the select. The left join keeps
    // entries without a vehicle in the list, and the newest dates come first.
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Nome"), S("Descrição do Veiculo"), QStringLiteral("E"), 180);
    return p->Pesquisa(QStringLiteral("Despesas do Transporte"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("select d.COD as Cod, d.DATA as Data, v.PLACA as Placa, v.DESCRICAO as Nome from TRDESPESAS d "
                                      "left join VEICULOS v on v.COD = d.VEICULOS order by d.DATA desc"),
                       false);
}

void TfrmLancDespesas::spbtnPesqVeicClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Descricao"), S("Descricao do Veículo"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("Passageiro"), QStringLiteral("Capacid."), QStringLiteral("C"), 50);
    // Lists only active vehicles of type T, the type set when the include button opens the vehicle
    // window.
    const QString c = p->Pesquisa(S("Veículos"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                  QStringLiteral("select Cod, Placa, Descricao, Passageiro from VEICULOS where ATIVO = 'S' and TIPO = 'T' "
                                                 "order by Descricao"),
                                  false);
    // The list can be consulted in a read-only window, but the choice is then ignored. The trip
    // and supplier searches follow the same rule.
    if (c.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsDespesas)) cdsDespesas->Edit();
    cdsDespesas->SetValue(QStringLiteral("VEICULOS"), c.toLongLong());
    // Setting the field does not run the exit lookup, so it is called here to show the name at
    // once.
    dbedtVeiculoExit();
    FocaControle(dbedtReserva);
}

void TfrmLancDespesas::spbtnPesqReservaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Nome"), S("Veículo"), QStringLiteral("E"), 200);
    // The inner join leaves out trips without a vehicle, which would have none to give to the
    // entry.
    const QString c = p->Pesquisa(QStringLiteral("Reserva"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select r.COD as Cod, r.RESERVA as Data, v.PLACA as Placa, v.DESCRICAO as Nome "
                                                 "from RESERVA r join VEICULOS v on v.COD = r.VEICULO order by r.RESERVA desc"),
                                  false);
    if (c.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsDespesas)) cdsDespesas->Edit();
    cdsDespesas->SetValue(QStringLiteral("RESERVA"), c.toLongLong());
    // Unlike the vehicle and supplier searches, no lookup is called here.
    FocaControle(dbedtFornec);
}

void TfrmLancDespesas::spbtnPesqFornClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Fornecedor"), QStringLiteral("E"), 310);
    // Uses the same type condition as dbedtFornecExit, so a supplier chosen from this list is
    // found again by the lookup.
    const QString c = p->Pesquisa(QStringLiteral("Fornecedor"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select CODI_FORNECEDORES as Cod, NOME_FORNECEDORES as Nome from FORNECEDORES "
                                                 "where TIPO = 'Transporte' order by NOME_FORNECEDORES"),
                                  false);
    if (c.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsDespesas)) cdsDespesas->Edit();
    cdsDespesas->SetValue(QStringLiteral("FORNECEDORES"), c.toLongLong());
    // Shows the chosen supplier's name without waiting for the field to be left.
    dbedtFornecExit();
    FocaControle(dbmemDescr);
}

void TfrmLancDespesas::spbtnPesqItemClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), S("Descrição despesa"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Itens de Despesas"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select COD as Cod, DESCRICAO as Nome from TRITENS order by DESCRICAO"), false);
    // No read-only test is needed: the choice fills loose edits and not a dataset, and
    // bt_adicionarClick refuses to add a line in a read-only window.
    if (c.isEmpty()) return;
    edtCodItem->setText(c);
    // Brings the name, the default value, the quantity 1 and the date, as if the code had been
    // typed and the field left.
    edtCodItemExit();
    FocaControle(msk_data_chegada);
}

void TfrmLancDespesas::spbtnPesqMotorClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("cod"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 300);
    // Lists drivers marked S, while a typed code is refused only when marked N; a driver with a
    // null ATIVO is therefore missing here but accepted when typed.
    const QString c = p->Pesquisa(QStringLiteral("Motoristas"), QStringLiteral("cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select COD as cod, NOME as Nome from MOTORISTA where ATIVO = 'S' order by NOME"), false);
    if (c.isEmpty()) return;
    edtCodMotorista->setText(c);
    // The driver goes into the line only when it is added; until then this just fills the name
    // beside the code.
    edtCodMotoristaExit();
    FocaControle(edt_km_chegada);
}
