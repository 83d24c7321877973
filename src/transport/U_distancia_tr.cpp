/*
 * Edits a route together with its list of stops, each held in a client dataset whose changes stay
 * in memory until they are applied. Moving to another route ends in AposMover, which loads that
 * route's stops unless pending ones already belong to it. Saving runs from SalvaPendencias through
 * ValidaGravacao to Aplica, which sends both datasets in one call. Cancel and delete replace the
 * base form's handlers so that the two datasets are undone or removed together. Two flags link
 * dataset events to these methods: m_conflitoChave reports a taken code and m_excluindo holds back
 * the reload during a delete.
 */
#include "U_distancia_tr.h"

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
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"
#include "UTransporteCad.h"

#include <QCheckBox>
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

REGISTRA_CLASSE(Tfrm_distancia_tr);

namespace {
// Table and key are named once because the next-code look-up and the taken-key test must speak of
// the same column.
const QString kTabela = QStringLiteral("DISTANCIAS");
const QString kChave = QStringLiteral("COD");
} // namespace

Tfrm_distancia_tr::Tfrm_distancia_tr(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsDistancia"), QStringLiteral("COD"), QStringLiteral("SAIDA"))
{
    setObjectName(QStringLiteral("frm_distancia_tr"));
    setWindowTitle(QStringLiteral("Cadastro de Distância / Itinerário"));
    cdsDistancia = cdsCadastro;
    cdsDistancia->CommandText =
        QStringLiteral("select COD, SAIDA, CHEGADA, KM, TIPO, USUARIO_COD from DISTANCIAS order by COD");
    // Runs while updates are being applied. A code that is already taken only raises
    // m_conflitoChave, which Aplica hands to AplicaComChaveLivre for another try; other errors go
    // to ErroReconciliacao.
    cdsDistancia->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    cdsLocal = new TClientDataSet(this, QStringLiteral("cdsLocal"));
    // The inner join lists only stops whose place exists in CENTRALLOCAL, while the left join
    // keeps a place without a matching city and leaves its NOMECID null. Sorting by NOME settles
    // stops with the same ORDEM.
    cdsLocal->CommandText = QStringLiteral(
        "select d.COD, d.DISTANCIAS_COD, d.LOCAL_COD, d.ORDEM, d.USUARIO_COD, c.NOME as NOMELOC, ci.NOME_CIDADES as NOMECID "
        "from DISTANCIAS2 d join CENTRALLOCAL c on c.COD = d.LOCAL_COD "
        "left join CIDADES ci on ci.CODI_CIDADES = c.MUNICIPIO "
        "where d.DISTANCIAS_COD = :DISTANCIA order by d.ORDEM, c.NOME");
    // The select joins three tables, so the one that receives the changes has to be named.
    cdsLocal->UpdateTableName = QStringLiteral("DISTANCIAS2");
    // NOMELOC and NOMECID come from the joined tables and are not columns of DISTANCIAS2, so they
    // must stay out of the statements written for a stop.
    cdsLocal->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("COD")});
        ds.FieldByName(QStringLiteral("NOMELOC"))->InUpdate = false;
        ds.FieldByName(QStringLiteral("NOMECID"))->InUpdate = false;
    };
    cdsLocal->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };
    if (dmConexao) cdsLocal->SetConnection(&dmConexao->SQLConexao);

    dbedtCodigo->setToolTip(QStringLiteral("Código da Distância"));
    // No second edit is created: the base form's name field becomes the departure field, as the
    // base was given SAIDA as its name column. Both pointers refer to the same widget, renamed
    // here.
    dbedtLocalSaida = dbedtNome;
    dbedtLocalSaida->setObjectName(QStringLiteral("dbedtLocalSaida"));
    lblNome->setText(QStringLiteral("Local de Saída:"));
    dbedtLocalChegada = componente<QLineEdit>(this, "dbedtLocalChegada");
    dbedtDistancia = componente<QLineEdit>(this, "dbedtDistancia");
    dbedtDistancia->setMaximumWidth(60);
    TransporteCad::SoDigitos(dbedtDistancia, 4);
    dbchkTipo = botao<QCheckBox>(this, "dbchkTipo", QStringLiteral("Não pesquisar por Itinerário"));
    dbchkTipo->setToolTip(QStringLiteral("Distância ou Itinerário"));
    gradeCampos->addWidget(rotulo(QStringLiteral("Local Chegada:"), dbedtLocalChegada, this, QStringLiteral("lblChegada")), 2, 0);
    gradeCampos->addWidget(dbedtLocalChegada, 2, 1);
    auto* linhaKm = new QHBoxLayout;
    linhaKm->addWidget(dbedtDistancia);
    linhaKm->addWidget(dbchkTipo);
    linhaKm->addStretch();
    gradeCampos->addWidget(rotulo(QStringLiteral("Distância em Km:"), dbedtDistancia, this, QStringLiteral("lblKm")), 3, 0);
    gradeCampos->addLayout(linhaKm, 3, 1);

    auto* grpItinerario = new QGroupBox(QStringLiteral(" Itinerario "), this);
    edtLocal = componente<QLineEdit>(this, "edtLocal");
    edtLocal->setMaximumWidth(70);
    TransporteCad::SoDigitos(edtLocal, 9);
    edtNomeLocal = Territorio::campoNome(this, "edtNomeLocal", QStringLiteral("Nome do local"));
    spbtnPesqLocal = botao<QToolButton>(this, "spbtnPesqLocal", QStringLiteral("..."));
    spbtnPesqLocal->setToolTip(QStringLiteral("Pesquisa Locais de Exames"));
    spbtnCriaLocal = botao<QToolButton>(this, "spbtnCriaLocal", QStringLiteral("+"));
    // Without focus of their own, the two buttons leave the cursor in edtLocal when clicked, so a
    // click does not by itself raise the FocusOut that runs edtLocalExit.
    for (QToolButton* b : {spbtnPesqLocal, spbtnCriaLocal}) b->setFocusPolicy(Qt::NoFocus);
    edtOrdem = componente<QLineEdit>(this, "edtOrdem");
    edtOrdem->setMaximumWidth(50);
    TransporteCad::SoDigitos(edtOrdem, 6);
    edtNomeCidade = Territorio::campoNome(this, "edtNomeCidade", QStringLiteral("Cidade do local"));
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    grdLocal = Territorio::grade(this, "grdLocal", cdsLocal, m_modeloLocal,
                                 {QStringLiteral("ORDEM"), QStringLiteral("LOCAL_COD"), QStringLiteral("NOMELOC")},
                                 {QStringLiteral("Ordem"), QStringLiteral("Local"), QStringLiteral("Nome do Local")});
    grdLocal->setAccessibleName(QStringLiteral("Itinerário"));
    grdLocal->setColumnWidth(0, 40);
    grdLocal->setColumnWidth(1, 50);
    grdLocal->setColumnWidth(2, 220);
    dbedtNomeCid = Territorio::campoNome(this, "dbedtNomeCid", QStringLiteral("Cidade do local da parada"));
    auto* gi = new QVBoxLayout(grpItinerario);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(rotulo(QStringLiteral("Destino:"), edtLocal, this, QStringLiteral("lblDestino")));
    l1->addWidget(edtLocal);
    l1->addWidget(spbtnPesqLocal);
    l1->addWidget(spbtnCriaLocal);
    l1->addWidget(edtNomeLocal);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(rotulo(QStringLiteral("Ordem:"), edtOrdem, this, QStringLiteral("lblOrdem")));
    l2->addWidget(edtOrdem);
    l2->addWidget(edtNomeCidade);
    l2->addWidget(btnMais);
    l2->addWidget(btnMenos);
    gi->addLayout(l1);
    gi->addLayout(l2);
    gi->addWidget(grdLocal);
    gi->addWidget(dbedtNomeCid);
    // The cast is unchecked and relies on the base form using a QVBoxLayout. The stops go in at
    // position 1 with stretch 1, so they take up spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, grpItinerario, 1);
    btnGravar->setText(QStringLiteral("&Gravar(F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));

    QWidget* ordem[] = {dbedtCodigo, dbedtLocalSaida, dbedtLocalChegada, dbedtDistancia, dbchkTipo, edtLocal,
                        edtOrdem,    btnMais,         btnMenos,          grdLocal,       btnGravar};
    // Each pass links a widget to the one before it, starting with dbedtCodigo to dbedtLocalSaida,
    // so a new field needs only its place in the array.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    DataBinding::bindEdit(dbedtLocalChegada, cdsDistancia, QStringLiteral("CHEGADA"));
    DataBinding::bindEdit(dbedtDistancia, cdsDistancia, QStringLiteral("KM"));
    DataBinding::bindCheckBox(dbchkTipo, cdsDistancia, QStringLiteral("TIPO"), QStringLiteral("D"), QStringLiteral("I"));
    // Follows the current row of the grid, unlike edtNomeCidade, which shows the city of the place
    // being typed for a new stop.
    DataBinding::bindEdit(dbedtNomeCid, cdsLocal, QStringLiteral("NOMECID"));
    edtLocal->installEventFilter(this);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &Tfrm_distancia_tr::spbtnPesqLocalClick);
    connect(spbtnCriaLocal, &QToolButton::clicked, this, &Tfrm_distancia_tr::spbtnCriaLocalClick);
    connect(btnMais, &QPushButton::clicked, this, &Tfrm_distancia_tr::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &Tfrm_distancia_tr::btnMenosClick);
    // Cancel and delete take the stops with the route.
    disconnect(btnCancelar, nullptr, this, nullptr);
    // With a null signal, disconnect removes every connection from the button to this form. If the
    // base handlers stayed connected, one click would run both them and the route versions
    // connected below.
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnCancelar, &QPushButton::clicked, this, &Tfrm_distancia_tr::btnCancelarRotaClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrm_distancia_tr::btnExcluirRotaClick);
}

// F2 and F3 in the place field act as clicks on the search and create buttons, and returning true
// stops the key there. Leaving the field runs the look-up only when SaidaReal accepts the event,
// which then still goes on to the base form.
bool Tfrm_distancia_tr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtLocal) {
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_F2) {
                spbtnPesqLocal->click();
                return true;
            }
            if (k == Qt::Key_F3) {
                spbtnCriaLocal->click();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            edtLocalExit();
        }
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void Tfrm_distancia_tr::limpaParada()
{
    for (QLineEdit* e : {edtLocal, edtOrdem, edtNomeLocal, edtNomeCidade}) e->clear();
}

// The new record takes the next code at once so that stops can be added under it before the first
// save. That code is not reserved; if it is taken in the meantime, Aplica changes it.
void Tfrm_distancia_tr::IniciaRegistro()
{
    if (!cdsDistancia->Active()) return;
    limpaParada();
    cdsDistancia->Insert();
    cdsDistancia->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    cdsDistancia->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario : QString());
    FocaControle(dbedtLocalSaida);
}

// The stops shown are those of the route shown; read again on every move.
void Tfrm_distancia_tr::AposMover()
{
    if (m_excluindo) return;
    const QString cod = cdsDistancia->Active() ? cdsDistancia->FieldByName(kChave)->AsString() : QString();
    // A closed dataset or a blank code gives -1, and the stops are then queried with that value
    // instead of a route's code.
    const qint64 rota = cod.isEmpty() ? -1 : cod.toLongLong();
    if (cdsLocal->Active() && cdsLocal->ChangeCount() > 0) {
        // Stops added to this route and not saved yet stay with it.
        const int i = cdsLocal->FieldByName(QStringLiteral("DISTANCIAS_COD"))->Index();
        // The first row is enough for the test because a list holds the stops of one route. With
        // pending stops of route 12, showing 12 again returns here and keeps them, while showing
        // 13 goes on to close the list and read the stops of 13.
        if (cdsLocal->RecordCount() > 0 && cdsLocal->RowValue(0, i).toLongLong() == rota) return;
    }
    cdsLocal->Close();
    cdsLocal->SetParam(QStringLiteral("DISTANCIA"), rota);
    cdsLocal->Open();
}

// Cancel drops the row still being edited, and CancelUpdates then drops the changes already posted
// to memory. Neither covers the other, so both datasets need the pair.
void Tfrm_distancia_tr::cancelaTudo()
{
    cdsDistancia->Cancel();
    cdsDistancia->CancelUpdates();
    if (cdsLocal->Active()) {
        cdsLocal->Cancel();
        cdsLocal->CancelUpdates();
    }
}

// Pending stops count as pending: a route whose stops changed is saved (or
// given up) with them, also when the route itself did not change.
bool Tfrm_distancia_tr::SalvaPendencias(bool Pergunta)
{
    // With no changed stops, or in read-only mode, the base form's own rule for the route decides.
    if (!cdsLocal->Active() || cdsLocal->ChangeCount() == 0 || SomenteLeitura) {
        const bool ok = TfrmCadEndereco::SalvaPendencias(Pergunta);
        return ok;
    }
    // Without Pergunta the save goes ahead unasked. Answering no returns true because nothing is
    // left pending and the caller may go on; false comes only from a failed check or a failed
    // save.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TituloPerguntaSalvar(), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        cancelaTudo();
        AposMover();
        return true;
    }
    if (!ValidaGravacao()) return false;
    // Posts the route row if it is still being edited, so that its last values are among the
    // changes Aplica sends.
    cdsDistancia->CheckBrowseMode();
    return Aplica();
}

// Stops at the first blank field and passes it along with the message. Values are trimmed, so
// spaces count as blank, but a KM of 0 passes because its text is not empty.
bool Tfrm_distancia_tr::ValidaGravacao()
{
    auto vazio = [this](const char* campo) { return cdsDistancia->FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty(); };
    if (vazio("SAIDA")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Local de Saída Vazio!"), dbedtLocalSaida);
        return false;
    }
    if (vazio("CHEGADA")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Local de Chegada Vazio!"), dbedtLocalChegada);
        return false;
    }
    if (vazio("KM")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Distância em Km Vazio!"), dbedtDistancia);
        return false;
    }
    return true;
}

// The route and its stops in one transaction; a code another workstation
// took meanwhile gives way to the next free one, and the stops follow it.
bool Tfrm_distancia_tr::Aplica()
{
    try {
        // The first function applies both datasets, and a taken code shows up through
        // m_conflitoChave. The second fetches another code and the third writes it into
        // DISTANCIAS_COD of the stops. If 15 was taken and 18 is the next code, the route and its
        // stops are all saved under 18.
        return AplicaComChaveLivre(
            cdsDistancia, kChave, m_conflitoChave, [this] { return TClientDataSet::ApplyUpdates({cdsDistancia, cdsLocal}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); },
            [this](const QVariant&, const QVariant& nova) {
                return Territorio::TrocaChaveLista(cdsLocal, QStringLiteral("DISTANCIAS_COD"), nova);
            });
    } catch (const DbError&) {
        return false;
    }
}

// Trip-control legs and trips keep the route they name.
QString Tfrm_distancia_tr::MotivoBloqueio(const QString& codigo)
{
    // Each entry names a table, the column holding the route's code and the message to show. An
    // empty result means that the route may be deleted.
    return PrimeiraGuarda({{"VIAGEM2", "LOCAL", "Não pode ser excluído, possue vínculos!"},
                           {"RESERVA", "DISTANCIAS_COD", "Não pode ser excluído, possue vínculos!"}},
                          codigo.toLongLong());
}

// Also the last step of a successful delete. Users who may write land on a new record, and
// AposMover then reads the stops for its code; in read-only mode the form stays on an existing
// route.
void Tfrm_distancia_tr::btnCancelarRotaClick()
{
    cancelaTudo();
    if (!SomenteLeitura) IniciaRegistro();
    AposMover();
}

// A route that may go takes its stops with it, in one transaction.
void Tfrm_distancia_tr::btnExcluirRotaClick()
{
    if (SomenteLeitura || !cdsDistancia->Active() || cdsDistancia->IsEmpty()) return;
    // A record still being inserted is not in the database. This test has to come before
    // cancelaTudo, which ends the insert and could leave the cursor on another route, the one that
    // would then be deleted.
    if (dbedtCodigo->text().trimmed().isEmpty() || cdsDistancia->State() == TDataSetState::dsInsert) return;
    // Unsaved edits are dropped first so that the changes applied below hold nothing but the
    // deletes.
    cancelaTudo();
    const QString motivo = MotivoBloqueio(cdsDistancia->FieldByName(kChave)->AsString());
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // No changes are pending after cancelaTudo, so this reads the stops again from the database,
    // including those saved elsewhere since the route was opened.
    AposMover();
    // Each Delete shortens the list, so going back to the first row until it is empty reaches
    // every stop without counting rows.
    while (!cdsLocal->IsEmpty()) {
        cdsLocal->First();
        cdsLocal->Delete();
    }
    {
        // The route's move away must not read the stops of the next one yet.
        const QScopedValueRollback guarda(m_excluindo, true);
        cdsDistancia->Delete();
    }
    try {
        // The result is the number of errors. Anything but 0 brings route and stops back in memory
        // and reads the list again, just as a DbError does.
        if (TClientDataSet::ApplyUpdates({cdsDistancia, cdsLocal}) != 0) {
            cancelaTudo();
            AposMover();
            return;
        }
    } catch (const DbError&) {
        cancelaTudo();
        AposMover();
        return;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Excuído com Sucesso!"));
    btnCancelarRotaClick();
}

// The order, name and city are cleared before the look-up, so a blank, non-numeric or unknown code
// never keeps the names of the place before it. The order is therefore typed after the place.
void Tfrm_distancia_tr::edtLocalExit()
{
    edtOrdem->clear();
    edtNomeLocal->clear();
    edtNomeCidade->clear();
    const QString cod = edtLocal->text().trimmed();
    if (cod.isEmpty()) return;
    bool ok = false;
    const qint64 n = cod.toLongLong(&ok);
    if (!ok) return;
    const QVector<QVariantList> linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select c.NOME, ci.NOME_CIDADES from CENTRALLOCAL c left join CIDADES ci on ci.CODI_CIDADES = c.MUNICIPIO "
                       "where c.COD = ?"),
        {n});
    if (linhas.isEmpty()) return;
    const QVariantList& linha = linhas.front();
    edtNomeLocal->setText(linha.value(0).toString());
    // A place without a matching city gives a null here, which shows as empty text.
    edtNomeCidade->setText(linha.value(1).toString());
}

void Tfrm_distancia_tr::spbtnPesqLocalClick()
{
    FocaControle(edtLocal);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Destino"), QStringLiteral("E"), 300);
    const QString codigo = p->Pesquisa(
        QStringLiteral("Destino"), QStringLiteral("COD"), QStringLiteral("NOME"),
        QStringLiteral("select c.COD, c.NOME, ci.NOME_CIDADES from CENTRALLOCAL c "
                       "left join CIDADES ci on ci.CODI_CIDADES = c.MUNICIPIO order by c.NOME"),
        false);
    // An empty code means nothing was chosen, and what was typed before stays as it was.
    if (codigo.isEmpty()) return;
    edtLocal->setText(codigo);
    // Setting the text looks nothing up, so the exit handler is called directly and the names are
    // filled before the cursor moves on to the order.
    edtLocalExit();
    FocaControle(edtOrdem);
}

void Tfrm_distancia_tr::spbtnCriaLocalClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmCentralLocal"), 0, 0, 0); }

// Adds the typed place as a stop in memory only; it reaches the database when the route is saved.
// The new row goes to the end of the list, since the sort by ORDEM belongs to the query and takes
// effect at the next read.
void Tfrm_distancia_tr::btnMaisClick()
{
    if (SomenteLeitura || !cdsDistancia->Active()) return;
    if (edtLocal->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Local deve ser preenchido"), edtLocal);
        return;
    }
    cdsLocal->Append();
    cdsLocal->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("DISTANCIAS2"), true));
    // For a new route this is the provisional code, which Aplica rewrites in the stops if the
    // route has to change its own.
    cdsLocal->SetValue(QStringLiteral("DISTANCIAS_COD"), cdsDistancia->FieldByName(kChave)->Value());
    cdsLocal->SetValue(QStringLiteral("LOCAL_COD"), edtLocal->text().trimmed().toLongLong());
    // A blank order is stored as null rather than 0, so it stays distinct from a typed 0.
    cdsLocal->SetValue(QStringLiteral("ORDEM"), edtOrdem->text().trimmed().isEmpty() ? QVariant() : QVariant(edtOrdem->text().toInt()));
    cdsLocal->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario : QString());
    // The joins fill the two names only when the query is read, so a new row takes them from the
    // look-up fields to show them in the grid at once.
    cdsLocal->SetValue(QStringLiteral("NOMELOC"), edtNomeLocal->text());
    cdsLocal->SetValue(QStringLiteral("NOMECID"), edtNomeCidade->text());
    cdsLocal->Post();
    limpaParada();
    FocaControle(edtLocal);
}

void Tfrm_distancia_tr::btnMenosClick()
{
    if (SomenteLeitura || !cdsLocal->Active() || cdsLocal->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente Excluir o Local ?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Removes the stop from memory only: saving the route deletes it in the database, and
    // cancelling brings it back.
    cdsLocal->Delete();
}

// Only returns the code picked from the list of routes; moving to that route is left to the
// caller.
QString Tfrm_distancia_tr::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Saida"), QStringLiteral("Local de Saída"), QStringLiteral("E"), 120);
    p->AdicionaColuna(QStringLiteral("Chegada"), QStringLiteral("Local de Chegada"), QStringLiteral("E"), 150);
    p->AdicionaColuna(QStringLiteral("km"), QStringLiteral("km"), QStringLiteral("C"), 50);
    return p->Pesquisa(QStringLiteral("Distânciaso"), QStringLiteral("Cod"), QStringLiteral("Saida"),
                       QStringLiteral("select Cod, Saida, Chegada, Km from DISTANCIAS order by Saida"), false);
}
