/*
 * Keeps the centre's quota settings and shows the balance of each unit and speciality, with the
 * monthly closing that renews them. LeConfiguracao fills the settings and the stored renewal date,
 * and CarregaCotas uses that date to find the quota in force for each row. Saving or closing
 * therefore reads the settings again before the grid. The filters reload the same grid, and the
 * event filter turns focus changes and the F2 and F7 keys into the field and grid actions.
 * Renovacao holds the stored date, not what is being typed, and both the grid and the closing
 * depend on it.
 */
#include "UCMIConfigCotas.h"
#include "UErroBanco.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMICorrigeSaldo.h"
#include "UCMIModelo.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UCMIRepete.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

REGISTRA_CLASSE(TfrmCMIConfigCotas);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Text that is not a number gives a null of integer type. Such a null still counts as valid for
// QVariant, unlike a default QVariant, a difference CarregaCotas relies on.
QVariant inteiro(const QString& t)
{
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// The quota in force at a date for the balance row s.
const char* const kCotaVigente =
    "(select first 1 h.qtdmensal from cmihistcota h where h.unid_cod = s.unid_cod and h.espec_cod = s.espec_cod "
    " and h.data <= ? order by h.data desc, h.cod desc)";

// The validator is owned by the edit. It admits digits without a limit on length, so a number too
// long for 64 bits can still be typed and then becomes null in inteiro.
void somenteDigitos(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), e));
}

} // namespace

TfrmCMIConfigCotas::TfrmCMIConfigCotas(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIConfigCotas"));
    setWindowTitle(S("Configuração de Cotas"));
    cdsCotas = new TClientDataSet(this, S("cdsCotas"));
    cdsCotas->Tag = 1;

    dbchkBloqCota = botao<QCheckBox>(this, "dbchkBloqCota", S("Bloqueia distribuição após limite de cotas"));
    dbedtCodUps = CampoCMI(this, "dbedtCodUps", 70);
    dbedtTotal = CampoCMI(this, "dbedtTotal", 70);
    dbedtDistr = CampoCMI(this, "dbedtDistr", 70, true);
    edtSaldo = CampoCMI(this, "edtSaldo", 70, true);
    dbedtDtRenov = CampoCMI(this, "dbedtDtRenov", 90);
    // With this mask the text keeps its slashes even when no digit is typed, so an empty date is
    // recognised by DataVazia and not by isEmpty.
    dbedtDtRenov->setInputMask(S("99/99/9999;_"));
    dbedtDtRenov->setStyleSheet(S("color: red; font-weight: bold;"));
    dbedtDtRenov->setToolTip(S("Dia Fixo para Renovação"));
    edtDiasReconsulta = CampoCMI(this, "edtDiasReconsulta", 70);
    for (QLineEdit* e : {dbedtCodUps, dbedtTotal, edtDiasReconsulta}) somenteDigitos(e);

    auto* grpConfig = new QGroupBox(this);
    auto* gc = new QGridLayout(grpConfig);
    gc->addWidget(dbchkBloqCota, 0, 0, 1, 4);
    gc->addWidget(rotulo(S("Código UPS da CMI:"), dbedtCodUps, this), 1, 0);
    gc->addWidget(dbedtCodUps, 1, 1);
    gc->addWidget(rotulo(S("Data Renovação:"), dbedtDtRenov, this), 1, 2);
    gc->addWidget(dbedtDtRenov, 1, 3);
    gc->addWidget(rotulo(S("Total de Cotas:"), dbedtTotal, this), 2, 0);
    gc->addWidget(dbedtTotal, 2, 1);
    gc->addWidget(rotulo(S("Cotas Distrib.:"), dbedtDistr, this), 2, 2);
    gc->addWidget(dbedtDistr, 2, 3);
    gc->addWidget(rotulo(S("Saldo das Cotas:"), edtSaldo, this), 3, 0);
    gc->addWidget(edtSaldo, 3, 1);
    gc->addWidget(rotulo(S("Dias para reconsulta:"), edtDiasReconsulta, this), 3, 2);
    gc->addWidget(edtDiasReconsulta, 3, 3);

    grdCotas = componente<QTableView>(this, "grdCotas");
    grdCotas->setAccessibleName(S("Cotas"));
    auto* modelo = new TCMIModelo(cdsCotas, this);
    // The column positions are used below: 1 and 3 are the names, which keep the default
    // alignment, and 1 is hidden.
    modelo->SetColumns({S("UNID_COD"), S("NFAN"), S("ESPEC_COD"), S("NOME"), S("ANTIGO"), S("NOVO"), S("PROXCOMPET")},
                       {S("Unid"), S("Nome UPS"), S("Espec"), S("Especialidade"), S("Atual"), S("Novo"), S("Próxima")});
    // A next period booked over the new quota in green, a balance below zero in blue.
    modelo->Papel = [this](int linha, int coluna, int papel) -> QVariant {
        if (papel == Qt::TextAlignmentRole && coluna != 1 && coluna != 3) return int(Qt::AlignCenter);
        if (papel != Qt::BackgroundRole) return {};
        // Finds the field by name, ignoring case, and reads it at the painted row, so painting
        // does not depend on which record is current.
        const auto valor = [&](const char* campo) {
            for (int i = 0; i < cdsCotas->FieldCount(); ++i)
                if (cdsCotas->Fields()[size_t(i)]->FieldName.compare(S(campo), Qt::CaseInsensitive) == 0)
                    return cdsCotas->RowValue(linha, i);
            return QVariant();
        };
        const QVariant antigo = valor("ANTIGO"), novo = valor("NOVO"), prox = valor("PROXCOMPET");
        // The negative balance is tested first and wins when both conditions hold. With ANTIGO at
        // -2, NOVO at 10 and PROXCOMPET at 12 the row is blue; with ANTIGO at 3 it is green. A row
        // without a quota in force has a null NOVO and is not painted green.
        if (!antigo.isNull() && antigo.toInt() < 0) return QColor(0xA6, 0xCA, 0xF0);
        if (!novo.isNull() && novo.toInt() < prox.toInt()) return QColor(0xC0, 0xDC, 0xC0);
        return {};
    };
    m_modelo = modelo;
    grdCotas->setModel(m_modelo);
    grdCotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCotas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCotas->verticalHeader()->hide();
    // The unit's name stays in the dataset, where AbreCorrecao reads it. Hiding has to follow
    // setModel, since before that the view has no columns to hide.
    grdCotas->setColumnHidden(1, true);
    grdCotas->setColumnWidth(3, 220);
    grdCotas->installEventFilter(this);
    btnFirst = botao<QPushButton>(this, "btnFirst", S("|<"));
    btnLast = botao<QPushButton>(this, "btnLast", S(">|"));
    // These buttons take no focus, so clicking them does not run the exit of the filter field
    // being edited.
    for (QPushButton* b : {btnFirst, btnLast}) b->setFocusPolicy(Qt::NoFocus);

    chkComSaldo = botao<QCheckBox>(this, "chkComSaldo", S("Com Saldo"));
    edtCodEspec = CampoCMI(this, "edtCodEspec", 60);
    spbtnEspec = BotaoPesquisaCMI(this, "spbtnEspec");
    spbtnEspec->setAccessibleName(S("Pesquisar especialidade"));
    edtNomeEspec = CampoCMI(this, "edtNomeEspec", 0, true);
    edtCodUnid = CampoCMI(this, "edtCodUnid", 60);
    spbtnUnid = BotaoPesquisaCMI(this, "spbtnUnid");
    spbtnUnid->setAccessibleName(S("Pesquisar unidade"));
    edtNomeUnid = CampoCMI(this, "edtNomeUnid", 0, true);
    for (QLineEdit* e : {edtCodEspec, edtCodUnid}) somenteDigitos(e);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(chkComSaldo);
    filtro->addWidget(rotulo(S("Espec.:"), edtCodEspec, this));
    filtro->addWidget(edtCodEspec);
    filtro->addWidget(spbtnEspec);
    filtro->addWidget(edtNomeEspec, 1);
    filtro->addWidget(rotulo(S("Unid.:"), edtCodUnid, this));
    filtro->addWidget(edtCodUnid);
    filtro->addWidget(spbtnUnid);
    filtro->addWidget(edtNomeUnid, 1);
    filtro->addWidget(btnFirst);
    filtro->addWidget(btnLast);

    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnEncerramento = botao<QPushButton>(this, "btnEncerramento", S("Encerram."));
    btnEncerramento->setEnabled(false);
    btnAtualizar = botao<QPushButton>(this, "btnAtualizar", S("Atualizar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpConfig);
    principal->addLayout(filtro);
    principal->addWidget(grdCotas, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnEncerramento, btnAtualizar, btnFechar}));
    resize(720, 520);
    setTabOrder(dbchkBloqCota, dbedtCodUps);
    setTabOrder(dbedtCodUps, dbedtDtRenov);
    setTabOrder(dbedtDtRenov, dbedtTotal);
    setTabOrder(dbedtTotal, edtDiasReconsulta);
    setTabOrder(edtDiasReconsulta, chkComSaldo);
    setTabOrder(chkComSaldo, edtCodEspec);
    setTabOrder(edtCodEspec, edtCodUnid);
    setTabOrder(edtCodUnid, grdCotas);

    // These four fields act on focus changes or F2 through eventFilter; the grid got the same
    // filter above for F7. A field left out here would lose its action without any error.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtTotal, dbedtDtRenov, edtCodEspec, edtCodUnid})
        w->installEventFilter(this);
    connect(chkComSaldo, &QCheckBox::toggled, this, [this] { FiltraCotas(); });
    connect(spbtnEspec, &QToolButton::clicked, this, &TfrmCMIConfigCotas::spbtnEspecClick);
    connect(spbtnUnid, &QToolButton::clicked, this, &TfrmCMIConfigCotas::spbtnUnidClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIConfigCotas::btnGravarClick);
    connect(btnEncerramento, &QPushButton::clicked, this, &TfrmCMIConfigCotas::btnEncerramentoClick);
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmCMIConfigCotas::btnAtualizarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] {
        if (cdsCotas->RecordCount() > 0) grdCotas->selectRow(0);
    });
    connect(btnLast, &QPushButton::clicked, this, [this] {
        if (cdsCotas->RecordCount() > 0) grdCotas->selectRow(cdsCotas->RecordCount() - 1);
    });
}

// Each filter adds its own placeholder, in the fixed order of renewal date, unit, speciality, and
// the caller must build its values in that order. The date comes first because the quota subquery
// stands in the column list. That subquery takes the latest history entry not after the date: with
// 100 from 01/01 and 120 from 01/03, a renewal on 10/02 gives 100 and one on 10/03 gives 120. The
// balance filter leaves out zero, negative and null balances.
QString TfrmCMIConfigCotas::SqlCotas(bool comSaldo, bool comUnidade, bool comEspecialidade)
{
    return S("select s.cod, s.unid_cod, u.nfan, s.espec_cod, a.nome, s.quant as antigo, ") + S(kCotaVigente)
        + S(" as novo, coalesce(s.qtdprox, 0) as proxcompet from cmisaldocota s "
            " left join atividadesp a on a.cod = s.espec_cod left join ups u on u.cod = s.unid_cod where 1 = 1 ")
        + (comSaldo ? S(" and s.quant > 0 ") : QString()) + (comUnidade ? S(" and s.unid_cod = ? ") : QString())
        + (comEspecialidade ? S(" and s.espec_cod = ? ") : QString()) + S(" order by s.unid_cod, s.espec_cod");
}

// The new balance is the quota in force less what was already booked for the next period: a quota
// of 100 with 12 booked gives 88, and the count returns to 0. Rows with no quota in force are left
// as they are. The subquery appears twice, so the renewal date is passed twice, with the user
// between.
QString TfrmCMIConfigCotas::SqlEncerramento()
{
    return S("update cmisaldocota s set s.quant = ") + S(kCotaVigente)
        + S(" - coalesce(s.qtdprox, 0), s.qtdprox = 0, s.usuario_cod = ? where ") + S(kCotaVigente) + S(" is not null");
}

// Returns how many balances were renewed, 0 when no row has a quota in force; in that case the
// renewal date does not move either. Both updates share one transaction, so balances and date
// change together or not at all.
int TfrmCMIConfigCotas::EncerraCotas(DbConnection& conexao, const QDate& renovacao, const QVariant& usuario)
{
    return RepeteEmConcorrencia([&] {
        auto tr = conexao.startTransaction();
        const int renovadas = tr->execute(SqlEncerramento(), {renovacao, usuario, renovacao});
        if (renovadas == 0) return 0;   // rolled back: nothing changed
        // Only while the date is still the one closed: a second station's closing
        // of the same period writes nothing.
        if (tr->execute(S("update config set cmidtrenov = ? where cmidtrenov = ?"),
                        {TFuncaoGeral::MesSeguinte(renovacao), renovacao})
            == 0)
            throw std::runtime_error("renewal date moved");
        tr->commit();
        return renovadas;
    });
}

void TfrmCMIConfigCotas::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 5, 2);
    // The settings come first, because CarregaCotas loads nothing until Renovacao holds a valid
    // date.
    LeConfiguracao();
    CarregaCotas();
    // Rows whose next-period count was never set count none. A failure is
    // shown by the command runner and ends the opening here.
    try {
        TFuncaoConfig::ExecutaComando(S("update cmisaldocota set qtdprox = 0 where qtdprox is null"), true);
    } catch (const EAbort&) {
        return;
    }
    if (TFuncaoGeral::UsuarioMaster())
        grdCotas->setToolTip(S("Tecla [F7] permite consistir quantidades de Agendamentos"));
    grdCotas->setFocus();
}

// Besides filling the fields, this sets Renovacao and decides whether the closing is offered. If
// the read fails, the fields and Renovacao keep their earlier values and the steps after it still
// run.
void TfrmCMIConfigCotas::LeConfiguracao()
{
    try {
        const auto r = Conexao()->select(S("select coalesce(cmitotal, 0), coalesce(cmidistr, 0), cmicodups, cmidtrenov, "
                                           " coalesce(cmibloqcota, 0) from config"));
        if (!r.isEmpty()) {
            dbedtTotal->setText(r[0][0].toString());
            dbedtDistr->setText(r[0][1].toString());
            dbedtCodUps->setText(r[0][2].isNull() ? QString() : r[0][2].toString());
            Renovacao = r[0][3].toDate();
            dbedtDtRenov->setText(TFuncaoGeral::FormataData(Renovacao));
            dbchkBloqCota->setChecked(r[0][4].toInt() == 1);
        }
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    edtDiasReconsulta->setText(TFuncaoConfig::LeConfigAux(S("CMI_Reconsulta"), S("D")));
    calculaSaldo();
    const QDate hoje = TFuncaoGeral::DataSessao();
    // The closing is open from five days before the renewal date to two days after it: for a
    // renewal on the 10th, from the 5th to the 12th, both included. After a closing the stored
    // date is in the next month, which puts today outside this range.
    btnEncerramento->setEnabled(Renovacao.isValid() && hoje >= Renovacao.addDays(-5) && hoje <= Renovacao.addDays(2));
}

void TfrmCMIConfigCotas::calculaSaldo()
{
    // Empty text counts as 0. A total of 500 with 420 distributed shows 80; a total lower than the
    // distributed amount shows a negative number.
    edtSaldo->setText(QString::number(dbedtTotal->text().trimmed().toLongLong() - dbedtDistr->text().trimmed().toLongLong()));
}

void TfrmCMIConfigCotas::CarregaCotas()
{
    cdsCotas->Close();
    // Without a renewal date there is no quota in force to look up, so the grid stays closed and
    // empty.
    if (!Renovacao.isValid()) return;
    QVariantList valores{Renovacao};
    // An empty field yields an invalid QVariant and adds no filter. A number that does not fit
    // yields a typed null, which is valid and does filter; as nothing equals null in SQL, the grid
    // then comes out empty instead of showing all units.
    const QVariant unid = edtCodUnid->text().trimmed().isEmpty() ? QVariant() : inteiro(edtCodUnid->text());
    const QVariant espec = edtCodEspec->text().trimmed().isEmpty() ? QVariant() : inteiro(edtCodEspec->text());
    if (unid.isValid()) valores << unid;
    if (espec.isValid()) valores << espec;
    cdsCotas->SetConnection(Conexao());
    // The flags come from the same tests that filled the values, which keeps placeholders and
    // parameters equal in number.
    cdsCotas->CommandText = SqlCotas(chkComSaldo->isChecked(), unid.isValid(), espec.isValid());
    cdsCotas->SetParams(valores);
    try {
        cdsCotas->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    if (cdsCotas->RecordCount() > 0) grdCotas->selectRow(0);
}

void TfrmCMIConfigCotas::FiltraCotas() { CarregaCotas(); }

void TfrmCMIConfigCotas::btnAtualizarClick()
{
    CarregaCotas();
    grdCotas->setFocus();
}

// The notice does not hold the user in the field; the balance is recalculated with the empty total
// taken as 0.
void TfrmCMIConfigCotas::dbedtTotalExit()
{
    if (dbedtTotal->text().trimmed().isEmpty()) TFuncaoGeral::Mensagem(S("Total de Cotas nao preenchido"));
    calculaSaldo();
}

// Remembers the text on entry, so that leaving the field unchanged shows no notices.
void TfrmCMIConfigCotas::dbedtDtRenovEnter() { m_dataAoEntrar = dbedtDtRenov->text(); }

void TfrmCMIConfigCotas::dbedtDtRenovExit()
{
    if (dbedtDtRenov->text() == m_dataAoEntrar) return;
    // Stored before the messages, so a further exit with the same text stays quiet. Both messages
    // are notices: the typed date is neither undone nor saved here.
    m_dataAoEntrar = dbedtDtRenov->text();
    if (!TFuncaoGeral::DataValida(dbedtDtRenov->text())) return;
    TFuncaoGeral::Mensagem(S("Trocar a data apenas após o Encerramento Mensal"));
    if (TFuncaoGeral::TextoParaData(dbedtDtRenov->text()) < TFuncaoGeral::DataSessao())
        TFuncaoGeral::Mensagem(S("Data será alterada para antes de Hoje."));
}

// A code that is not found, or a lookup that fails, leaves the name blank, but the grid is still
// filtered by the code typed.
void TfrmCMIConfigCotas::edtCodEspecExit()
{
    QString nome;
    if (!edtCodEspec->text().trimmed().isEmpty()) {
        try {
            nome = Conexao()->selectValue(S("select nome from atividadesp where cod = ?"), {inteiro(edtCodEspec->text())}).toString();
        } catch (const DbError&) {
        }
    }
    edtNomeEspec->setText(nome);
    FiltraCotas();
}

void TfrmCMIConfigCotas::edtCodUnidExit()
{
    QString nome;
    if (!edtCodUnid->text().trimmed().isEmpty()) {
        try {
            // An inactive unit shows no name, yet its balances still appear, since the grid query
            // does not look at the active flag.
            nome = Conexao()->selectValue(S("select nfan from ups where cod = ? and ativo = 'S'"), {inteiro(edtCodUnid->text())}).toString();
        } catch (const DbError&) {
        }
    }
    edtNomeUnid->setText(nome);
    FiltraCotas();
}

void TfrmCMIConfigCotas::spbtnEspecClick()
{
    QString escolhido;
    if (!PesquisaCodigoCMI(S("ESPEC"), escolhido)) return;
    edtCodEspec->setText(escolhido);
    // Called directly because setting the text does not raise the focus event that would fetch the
    // name and filter.
    edtCodEspecExit();
}

void TfrmCMIConfigCotas::spbtnUnidClick()
{
    QString escolhido;
    if (!PesquisaCodigoCMI(S("UNIDADE"), escolhido)) return;
    edtCodUnid->setText(escolhido);
    edtCodUnidExit();
}

// The window reports nothing pending, so closing it does not write the settings; they are saved
// through btnGravarClick.
bool TfrmCMIConfigCotas::SalvaPendencias(bool) { return true; }

void TfrmCMIConfigCotas::btnGravarClick()
{
    // This message does not stop the save: the other settings are written and the stored number of
    // days is left as it was.
    if (edtDiasReconsulta->text().trimmed().isEmpty()) TFuncaoGeral::Mensagem(S("Dias para Reconsulta nao preenchido"));
    const QString data = dbedtDtRenov->text();
    if (!TFuncaoGeral::DataVazia(data) && !TFuncaoGeral::DataValida(data)) {
        TFuncaoGeral::Mensagem(S("Data Renovação inválida"), dbedtDtRenov);
        return;
    }
    // An empty date is stored as a null of date type, after which the reload below shows an empty
    // grid until a date is saved again.
    const QVariant renovacao = TFuncaoGeral::DataVazia(data) ? QVariant(QMetaType(QMetaType::QDate))
                                                              : QVariant(TFuncaoGeral::TextoParaData(data));
    try {
        auto tr = Conexao()->startTransaction();
        // There is no where clause: the settings are handled as a single row, just as
        // LeConfiguracao reads the first one. The days live in another table and go in the same
        // transaction, so a failure leaves both unchanged.
        tr->execute(S("update config set cmibloqcota = ?, cmicodups = ?, cmitotal = ?, cmidtrenov = ?"),
                    {dbchkBloqCota->isChecked() ? 1 : 0, inteiro(dbedtCodUps->text()), inteiro(dbedtTotal->text()), renovacao});
        if (!edtDiasReconsulta->text().trimmed().isEmpty())
            tr->execute(S("update config_aux set dias = ? where upper(campo) = 'CMI_RECONSULTA'"),
                        {inteiro(edtDiasReconsulta->text())});
        tr->commit();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro ao gravar Totais de Cotas. Contate o suporte."));
        return;
    }
    TFuncaoGeral::Mensagem(S("Configurações Gravadas."));
    // Read back from the database, so that Renovacao, the closing button and the grid follow what
    // was stored.
    LeConfiguracao();
    CarregaCotas();
}

void TfrmCMIConfigCotas::btnEncerramentoClick()
{
    if (!btnEncerramento->isEnabled() || !Renovacao.isValid()) return;
    const QString aviso = S("As Cotas da Coluna NOVO passarão para coluna ATUAL.\n"
                            "      As Cotas não utilizadas serão descartadas.\n"
                            "       Esta alteração de Saldos é irreversível.\n"
                            "    Confirmar se ninguem esta acessando o sistema.\n"
                            "   A próxima tela confirmará Atualização de Saldos.");
    // Two confirmations are asked, and both default to the answer that cancels, so pressing Enter
    // through them does not start the closing.
    if (Dialogs::message(TMsgIcon::Warning, S("Encerramento das Cotas Mensais"), aviso, mbOK | mbCancel, mbCancel) != mbOK)
        return;
    if (Dialogs::message(TMsgIcon::Question, S("Encerramento"), S("Confirma Atualização de Saldos ?"), mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // Switched off before the work starts. After a database error it stays off until
    // LeConfiguracao runs again, for example on a save.
    btnEncerramento->setEnabled(false);
    int renovadas = 0;
    try {
        renovadas = EncerraCotas(*Conexao(), Renovacao, inteiro(dmGeral ? dmGeral->CodigoUsuario : QString()));
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Falha no Encerramento Mensal: nenhum saldo foi alterado.\nMensagem: ")
                               + ErroBanco::Mensagem(e, S("Encerramento mensal das cotas")));
        CarregaCotas();
        return;
    } catch (const std::runtime_error&) {
        TFuncaoGeral::Mensagem(S("O Encerramento Mensal desta data já foi feito em outra estação."));
        LeConfiguracao();
        btnEncerramento->setEnabled(false);
        CarregaCotas();
        return;
    }
    if (renovadas > 0) TFuncaoGeral::Mensagem(QString::number(renovadas) + S(" cotas tiveram seu saldo atualizado"));
    LeConfiguracao();
    // This must follow LeConfiguracao, which may switch the button on again: when no balance was
    // renewed, or when the settings could not be read, Renovacao still holds the old date and
    // today is still within its range.
    btnEncerramento->setEnabled(false);
    CarregaCotas();
    grdCotas->setFocus();
}

// Opens the balance correction for the selected row, for a master user and a grid with rows.
void TfrmCMIConfigCotas::AbreCorrecao()
{
    if (!TFuncaoGeral::UsuarioMaster() || !cdsCotas->Active() || cdsCotas->IsEmpty()) return;
    const QModelIndex atual = grdCotas->currentIndex();
    // Grid rows count from 0 and records from 1, so row 4 is record 5; with no row selected the
    // first record is used. The record has to be set before the fields are read, because
    // FieldByName works on the current one.
    cdsCotas->SetRecNo((atual.isValid() ? atual.row() : 0) + 1);
    auto* f = qobject_cast<TfrmCMICorrigeSaldo*>(TFuncaoConfig::CriaForm(S("frmCMICorrigeSaldo"), false, true, 1));
    if (!f) return;
    const auto v = [this](const char* campo) { return cdsCotas->FieldByName(S(campo))->AsString(); };
    // The values go over as displayed, together with the balance row's code and the renewal date
    // they were calculated for.
    f->Recebe(v("espec_cod"), v("nome"), v("unid_cod"), v("nfan"), v("antigo"), v("proxcompet"), v("novo"),
              cdsCotas->FieldByName(S("cod"))->Value().toLongLong(), Renovacao);
    f->show();
}

// The keys handled here are consumed, while focus events go on to the base class and the edits,
// which need them for their own cursor and selection.
bool TfrmCMIConfigCotas::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 && watched == edtCodEspec) {
            spbtnEspecClick();
            return true;
        }
        if (k == Qt::Key_F2 && watched == edtCodUnid) {
            spbtnUnidClick();
            return true;
        }
        if (k == Qt::Key_F7 && watched == grdCotas) {
            AbreCorrecao();
            return true;
        }
    } else if (tipo == QEvent::FocusIn && watched == dbedtDtRenov) {
        dbedtDtRenovEnter();
    } else if (tipo == QEvent::FocusOut) {
        if (watched == dbedtTotal) dbedtTotalExit();
        else if (watched == dbedtDtRenov) dbedtDtRenovExit();
        else if (watched == edtCodEspec) edtCodEspecExit();
        else if (watched == edtCodUnid) edtCodUnidExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
