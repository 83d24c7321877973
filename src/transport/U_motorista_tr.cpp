/*
 * Edits the drivers, with two ways for a control to reach the record. Plain edits, the memo and
 * the check box are bound to their fields, while the CPF, the dates and the licence category are
 * copied by hand: AposMover shows them, and the event filter writes them when focus leaves.
 * ValidaGravacao runs the CPF and date checks again before a save, and Aplica sends the changes
 * with handling for a code already taken. Deletion has its own handler here in place of the
 * inherited one.
 */
#include "U_motorista_tr.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UCheckDocumento.h"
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
#include "UTransporteCad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(Tfrm_motorista_tr);

namespace {
// Table and key serve both the proposal of a new code and the recognition of a key conflict, so
// the two can't drift apart.
const QString kTabela = QStringLiteral("MOTORISTA");
const QString kChave = QStringLiteral("COD");
// Licence categories, stored as their position in this list.
const QStringList kCategorias{QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("C"),
                              QStringLiteral("D"),  QStringLiteral("E"),  QStringLiteral("AB"),
                              QStringLiteral("AC"), QStringLiteral("AD"), QStringLiteral("AE")};
} // namespace

Tfrm_motorista_tr::Tfrm_motorista_tr(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsMotorista"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frm_motorista_tr"));
    setWindowTitle(QStringLiteral("Cadastro de Motoristas"));
    cdsMotorista = cdsCadastro;
    cdsMotorista->CommandText = QStringLiteral(
        "select COD, NOME, IDETI, CPF, NASCIMENTO, CATEGORIA, REGISTRO, EMISSAO, VALIDADE, HABILITACAO, OBSERVA, ATIVO "
        "from MOTORISTA order by COD");
    // Runs for a row the update could not apply. A taken key is only noted in m_conflitoChave,
    // which Aplica hands to AplicaComChaveLivre; other errors go to ErroReconciliacao.
    cdsMotorista->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    dbedtCodigo->setToolTip(QStringLiteral("Código do Motorista"));

    dbedtIdentidade = componente<QLineEdit>(this, "dbedtIdentidade");
    msk_cpf = componente<QLineEdit>(this, "msk_cpf");
    // Under this mask text() still returns the separators when nothing is typed ("..-"), which is
    // why msk_cpfExit strips all but digits.
    msk_cpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    dbedtDtNascto = componente<QLineEdit>(this, "dbedtDtNascto");
    cboxCategoria = componente<QComboBox>(this, "cboxCategoria");
    cboxCategoria->addItems(kCategorias);
    // Filling an empty combo box selects its first item; without this line a driver with no
    // category would appear as "A".
    cboxCategoria->setCurrentIndex(-1);
    cboxCategoria->setToolTip(QStringLiteral("Categoria da Habilitação do Motorista"));
    dbedtDtEmissao = componente<QLineEdit>(this, "dbedtDtEmissao");
    dbedtDtValidade = componente<QLineEdit>(this, "dbedtDtValidade");
    dbedtRegistro = componente<QLineEdit>(this, "dbedtRegistro");
    dbedtRegistro->setToolTip(QStringLiteral("Numero da Habilitação do Motorista"));
    TransporteCad::SoDigitos(dbedtRegistro, 11);
    dbedtDtPrimHabilit = componente<QLineEdit>(this, "dbedtDtPrimHabilit");
    // The four dates share one mask, and eventFilter recognises them by its "99/" start. Changing
    // the mask means changing that test too.
    for (QLineEdit* e : {dbedtDtNascto, dbedtDtEmissao, dbedtDtValidade, dbedtDtPrimHabilit}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    dbmemObsv = componente<QPlainTextEdit>(this, "dbmemObsv");
    dbmemObsv->setMaximumHeight(70);
    // Tab leaves the memo instead of typing a tab character, so the tab order below keeps working.
    dbmemObsv->setTabChangesFocus(true);
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", QStringLiteral("Ativo"));
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));

    // Lays out one grid row: the first label goes in column 0, and everything else sits side by
    // side in a box in column 1. A later pair with an empty text gets no label, as with
    // dbchkAtivo, which carries its own caption.
    auto linha = [this](std::initializer_list<std::pair<const char*, QWidget*>> campos, int row) {
        auto* l = new QHBoxLayout;
        bool primeiro = true;
        for (const auto& [texto, w] : campos) {
            if (primeiro) {
                gradeCampos->addWidget(rotulo(QString::fromUtf8(texto), w, this), row, 0);
                primeiro = false;
            } else if (*texto) {
                l->addWidget(rotulo(QString::fromUtf8(texto), w, this));
            }
            l->addWidget(w);
        }
        l->addStretch();
        gradeCampos->addLayout(l, row, 1);
    };
    linha({{"Identidade:", dbedtIdentidade}, {"CPF:", msk_cpf}, {"Nascimento:", dbedtDtNascto}}, 2);
    linha({{"Categoria:", cboxCategoria}, {"Emissão:", dbedtDtEmissao}, {"Validade:", dbedtDtValidade}}, 3);
    linha({{"Registro:", dbedtRegistro}, {"1ª Habilitação:", dbedtDtPrimHabilit}, {"", dbchkAtivo}}, 4);
    gradeCampos->addWidget(rotulo(QStringLiteral("Observação:"), dbmemObsv, this), 5, 0);
    gradeCampos->addWidget(dbmemObsv, 5, 1);

    // Chained in pairs, so the order of this array is the tab order: 13 widgets give 12 calls. A
    // new field only needs its place in the list.
    QWidget* ordem[] = {dbedtCodigo,    dbedtNome,       dbedtIdentidade, msk_cpf,           dbedtDtNascto, cboxCategoria,
                        dbedtDtEmissao, dbedtDtValidade, dbedtRegistro,   dbedtDtPrimHabilit, dbmemObsv,     dbchkAtivo,
                        btnGravar};
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    // These controls follow the record by themselves. The CPF, the dates and the category are left
    // out because they need a check or a conversion first.
    DataBinding::bindEdit(dbedtIdentidade, cdsMotorista, QStringLiteral("IDETI"));
    DataBinding::bindEdit(dbedtRegistro, cdsMotorista, QStringLiteral("REGISTRO"));
    DataBinding::bindMemo(dbmemObsv, cdsMotorista, QStringLiteral("OBSERVA"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsMotorista, QStringLiteral("ATIVO"));
    for (QWidget* w : std::initializer_list<QWidget*>{msk_cpf, dbedtDtNascto, dbedtDtEmissao, dbedtDtValidade,
                                                      dbedtDtPrimHabilit, cboxCategoria, dbmemObsv})
        w->installEventFilter(this);
    // Cuts the connections from the button to this form before adding the new one, so a click
    // doesn't also run the inherited handler. In the opposite order the new connection would be
    // lost as well.
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrm_motorista_tr::btnExcluirMotoristaClick);
}

// Turns focus and key events of the watched controls into calls to the exit handlers. Their
// results are ignored here, since a refused value has already been put back; ValidaGravacao is
// where a false stops the work.
bool Tfrm_motorista_tr::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == dbmemObsv && dmConexao && dmConexao->LetraMaiuscula == 1) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        if (t.size() == 1 && t.at(0).isLower()) {
            dbmemObsv->insertPlainText(t.toUpper());
            // The key is consumed, otherwise the memo would add the lower-case letter after the
            // capital.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == cboxCategoria) {
        cboxCategoriaEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == msk_cpf) msk_cpfExit();
        else if (watched == cboxCategoria) cboxCategoriaExit();
        else if (auto* e = qobject_cast<QLineEdit*>(watched); e && e != dbedtCodigo && e->inputMask().startsWith(QLatin1String("99/")))
            DataExit(e);
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// The field of a date edit.
QString Tfrm_motorista_tr::campoData(QLineEdit* edit) const
{
    if (edit == dbedtDtNascto) return QStringLiteral("NASCIMENTO");
    if (edit == dbedtDtEmissao) return QStringLiteral("EMISSAO");
    if (edit == dbedtDtValidade) return QStringLiteral("VALIDADE");
    // Whatever edit is not one of the three above falls through to HABILITACAO, so a further date
    // edit needs its own line.
    return QStringLiteral("HABILITACAO");
}

// The CPF and the dates are typed under a mask and reach the record when
// their field is left, once checked: a refused value is shown again as the
// record holds it.
void Tfrm_motorista_tr::mostraCamposLivres()
{
    // With the dataset closed the fields are blanked instead of read.
    const bool ativo = cdsMotorista->Active();
    msk_cpf->setText(ativo ? cdsMotorista->FieldByName(QStringLiteral("CPF"))->AsString() : QString());
    for (QLineEdit* e : {dbedtDtNascto, dbedtDtEmissao, dbedtDtValidade, dbedtDtPrimHabilit})
        e->setText(ativo ? cdsMotorista->FieldByName(campoData(e))->AsString() : QString());
    const bool leitura = SomenteLeitura;
    for (QLineEdit* e : {msk_cpf, dbedtDtNascto, dbedtDtEmissao, dbedtDtValidade, dbedtDtPrimHabilit}) e->setReadOnly(leitura);
    // A combo box has no read-only state, so it is disabled instead.
    cboxCategoria->setEnabled(!leitura);
}

// Starts a new driver with a proposed code, marked active, and the cursor in the name. With the
// dataset closed it does nothing.
void Tfrm_motorista_tr::IniciaRegistro()
{
    if (!cdsMotorista->Active()) return;
    cdsMotorista->Insert();
    // Only a proposal: another user may take the number before the save, a case Aplica provides
    // for.
    cdsMotorista->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    cdsMotorista->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    FocaControle(dbedtNome);
}

// Brings the unbound controls in line with the current record. It has to run after each change of
// record or cancelled edit, or they would go on showing the former driver.
void Tfrm_motorista_tr::AposMover()
{
    if (!cdsMotorista->Active()) return;
    mostraCamposLivres();
    const TField* c = cdsMotorista->FieldByName(QStringLiteral("CATEGORIA"));
    const int i = c->IsNull() ? -1 : c->AsInteger();
    // The field holds a list position: 3 selects "D". Null, negative or anything from 9 up selects
    // nothing.
    cboxCategoria->setCurrentIndex(i >= 0 && i < cboxCategoria->count() ? i : -1);
}

// Compares and stores the CPF as bare digits: "123.456.789-09" becomes "12345678909". Returns
// false only when the value is refused.
bool Tfrm_motorista_tr::msk_cpfExit()
{
    if (!cdsMotorista->Active() || SomenteLeitura) return true;
    QString cpf = msk_cpf->text();
    cpf.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QString atual = cdsMotorista->FieldByName(QStringLiteral("CPF"))->AsString();
    // Without this test, merely passing through the field would put the record in edit mode and
    // later raise the question about saving.
    if (cpf == atual) return true;
    if (cpf.size() == 11 && !TCheckCPF::IsValid(cpf)) {
        // Restored before the message appears, so a further focus loss finds the old value and
        // doesn't complain twice.
        msk_cpf->setText(atual);
        TFuncaoGeral::Mensagem(QStringLiteral("Campo CPF Inválido!"), msk_cpf);
        return false;
    }
    if (!TFuncaoGeral::EmEdicao(cdsMotorista)) cdsMotorista->Edit();
    // A cleared CPF is stored as null, not as an empty text.
    cdsMotorista->SetValue(QStringLiteral("CPF"), cpf.isEmpty() ? QVariant() : QVariant(cpf));
    return true;
}

// The same pattern as msk_cpfExit, for any of the four dates: unchanged returns early, invalid
// restores the old text, valid or blank is written.
bool Tfrm_motorista_tr::DataExit(QLineEdit* edit)
{
    if (!cdsMotorista->Active() || SomenteLeitura) return true;
    const QString campo = campoData(edit);
    const QString atual = cdsMotorista->FieldByName(campo)->AsString();
    const QString texto = edit->text();
    // A blank mask still yields its slashes, so it never equals the empty text of a null field;
    // DataVazia settles that case.
    if (texto == atual || (TFuncaoGeral::DataVazia(texto) && atual.isEmpty())) return true;
    // Stays an invalid QVariant when the date was cleared, which writes null.
    QVariant valor;
    if (!TFuncaoGeral::DataVazia(texto)) {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        // Rejects dates the calendar lacks, such as 31/02/2024, and half-typed ones.
        if (!d.isValid()) {
            edit->setText(atual);
            TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), edit);
            return false;
        }
        valor = d;
    }
    if (!TFuncaoGeral::EmEdicao(cdsMotorista)) cdsMotorista->Edit();
    cdsMotorista->SetValue(campo, valor);
    return true;
}

// Remembers the text on entry so that cboxCategoriaExit can tell a real choice from a mere visit.
void Tfrm_motorista_tr::cboxCategoriaEnter() { m_categoriaEntrada = cboxCategoria->currentText(); }

void Tfrm_motorista_tr::cboxCategoriaExit()
{
    if (SomenteLeitura || !cdsMotorista->Active() || cboxCategoria->currentText() == m_categoriaEntrada) return;
    // Moves the reference forward, so a second exit without a new choice writes nothing.
    m_categoriaEntrada = cboxCategoria->currentText();
    if (!TFuncaoGeral::EmEdicao(cdsMotorista)) cdsMotorista->Edit();
    cdsMotorista->SetValue(QStringLiteral("CATEGORIA"), cboxCategoria->currentIndex());
}

// Flushes the unbound fields into the record first, then tests the required ones. The first
// failure ends it, so the user sees one message at a time.
bool Tfrm_motorista_tr::ValidaGravacao()
{
    // What was typed in the field still holding the focus counts too.
    if (!msk_cpfExit()) return false;
    for (QLineEdit* e : {dbedtDtNascto, dbedtDtEmissao, dbedtDtValidade, dbedtDtPrimHabilit})
        if (!DataExit(e)) return false;
    if (cdsMotorista->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Nome Vazio!"), dbedtNome);
        return false;
    }
    if (cdsMotorista->FieldByName(QStringLiteral("IDETI"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Identidade Vazio!"), dbedtIdentidade);
        return false;
    }
    // The category is written on every save, whether or not the combo was visited. No choice is
    // stored as -1, which AposMover shows again as no selection.
    if (!TFuncaoGeral::EmEdicao(cdsMotorista)) cdsMotorista->Edit();
    cdsMotorista->SetValue(QStringLiteral("CATEGORIA"), cboxCategoria->currentIndex());
    return true;
}

// Gives AplicaComChaveLivre the conflict flag, the way to send the changes and the way to get
// another code. A database exception becomes false, so callers have a single failure path.
bool Tfrm_motorista_tr::Aplica()
{
    try {
        return AplicaComChaveLivre(
            cdsMotorista, kChave, m_conflitoChave, [this] { return cdsMotorista->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        return false;
    }
}

// Trips, trip-control legs and expense lines keep their driver.
QString Tfrm_motorista_tr::MotivoBloqueio(const QString& codigo)
{
    // Each entry holds a table, its driver column and the message to show. An empty result is what
    // btnExcluirMotoristaClick takes as leave to delete.
    return PrimeiraGuarda({{"RESERVA", "MOTORISTA", "Não pode ser excluído, possue viagem agendada!"},
                           {"VIAGEM2", "MOTORISTA", "Não pode ser excluído, possue vínculos!"},
                           {"TRDESPESAS2", "MOTORISTA", "Não pode ser excluído, possue vínculos!"}},
                          codigo.toLongLong());
}

// Either abandons the edit in progress or deletes the stored driver. References are checked before
// the confirmation, so nobody is asked about a deletion that would be refused.
void Tfrm_motorista_tr::btnExcluirMotoristaClick()
{
    if (SomenteLeitura || !cdsMotorista->Active() || dbedtCodigo->text().trimmed().isEmpty()) return;
    if (TFuncaoGeral::EmEdicao(cdsMotorista)) {
        // A driver being typed is given up, not deleted.
        cdsMotorista->Cancel();
        cboxCategoria->setCurrentIndex(-1);
        AposMover();
        return;
    }
    if (cdsMotorista->IsEmpty()) return;
    const QString motivo = MotivoBloqueio(cdsMotorista->FieldByName(kChave)->AsString());
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    // True means the user backed out.
    if (TFuncaoGeral::CancelaExclusao()) return;
    cdsMotorista->Delete();
    if (!Aplica()) {
        // The row was removed only in the local dataset; dropping the pending change brings it
        // back, and AposMover shows it again.
        cdsMotorista->CancelUpdates();
        AposMover();
        return;
    }
    cboxCategoria->setCurrentIndex(-1);
    AposMover();
    TFuncaoGeral::Mensagem(QStringLiteral("Excluído com Sucesso!"));
}

QString Tfrm_motorista_tr::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 280);
    // The selected names must agree with the columns Cod and Nome declared above.
    return p->Pesquisa(QStringLiteral("Motorista"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("select Cod, Nome from MOTORISTA order by Nome"), false);
}
