/*
 * Edits one vehicle trip and the passengers booked on it: cdsReserva holds the trip, cdsResXPac
 * its passenger rows, and both are written together by Aplica. Leaving a field runs its exit
 * method through eventFilter, which checks the value and fills the descriptions beside it. The
 * passenger boxes are a scratch area that reaches the list when bt_adicionarClick accepts them
 * against the seats shown for the vehicle. AposMover must follow each change of trip, since it
 * reloads the unbound fields and the passenger list. Printing goes through salvaERetorna first,
 * because the reports are given a trip code and not the screen's contents.
 */
#include "UReserva_COMPassag.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "ReportPreview.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "U_rel_comprovante.h"
#include "ReportSource.h"
#include "UTerritorio.h"
#include "UTransporteCad.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmReserva_COMPassag);

namespace {
const QString kChave = QStringLiteral("COD");
// Names the reason table for both directions: FormShow fills the combo from it, and
// bt_adicionarClick turns the chosen text back into its code with it.
const QString kMotivo = QStringLiteral("TRANSP_MOTIVO");
// The literals in this code hold accented Portuguese as UTF-8, so they are decoded explicitly;
// QLatin1String would break the accents.
QString S(const char* t) { return QString::fromUtf8(t); }
// The position in this array is the code stored in RESXPAC.MOTIVO, so 2 is INTERNAÇÃO. The case
// expression in the passenger query spells out the same list; a reason added or moved here must
// change there too, or a row would show one name when added and another after reloading.
const char* const kMotivos[] = {"CONSULTA", "EXAMES", "INTERNAÇÃO", "ACOMPANHANTE", "VISITA", "OUTROS"};

// Optional codes are stored as null and not as 0, so that the left joins of the passenger query
// find no partner for them. "12" gives 12; an empty box fails the conversion and gives a null
// value.
QVariant codigoOuNulo(const QLineEdit* e)
{
    bool ok = false;
    const qint64 n = e->text().trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}
} // namespace

// Gives an empty name for a null, non-numeric or out-of-range code: 4 gives VISITA, 6 gives
// nothing. Null is tested on its own because a typed null can convert to 0, which would read as
// CONSULTA.
QString TfrmReserva_COMPassag::NomeMotivo(const QVariant& codigo)
{
    bool ok = false;
    const int c = codigo.toInt(&ok);
    return ok && !codigo.isNull() && c >= 0 && c < int(std::size(kMotivos)) ? S(kMotivos[c]) : QString();
}

// The base form is told that VEICULO is the field of its second edit, so the edit it knows as
// dbedtNome serves here as the vehicle code. The order inside matters: datasets first, then the
// widgets, then the layouts, bindings and connections that use them.
TfrmReserva_COMPassag::TfrmReserva_COMPassag(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsReserva"), QStringLiteral("COD"), QStringLiteral("VEICULO"))
{
    setObjectName(QStringLiteral("frmReserva_COMPassag"));
    setWindowTitle(S("Reserva de passageiros com veículo"));
    // An alias, not a second dataset: the base form and this class work on the same object.
    cdsReserva = cdsCadastro;
    cdsReserva->CommandText = QStringLiteral(
        "select COD, DATASAIDA, HORASAIDA, LOCALSAIDA, DATACHEGADA, HORACHEGADA, LOCALCHEGADA, DESCRICAO, VEICULO, "
        "MOTORISTA, RESPONSAVEL, RESP_FONE from RESERVA order by COD");
    // A clash on the primary key is not shown to the user here. It raises m_conflitoChave, which
    // Aplica hands to AplicaComChaveLivre together with the way to draw another code; any other
    // error takes the ordinary reconciliation path.
    cdsReserva->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("RESERVA"), kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    cdsResXPac = new TClientDataSet(this, QStringLiteral("cdsResXPac"));
    // Only the columns of r belong to the passenger row; the rest are for display. NOMEDESTINO
    // prefers the registered name when DESTINO_COD is set and otherwise shows the typed text. Its
    // cast to 150 characters matches the limit of edtNomDestino, whose text is written into the
    // same column when a passenger is added.
    cdsResXPac->CommandText = QStringLiteral(
        "select r.CODRES, r.CODPAC, r.MOTIVO, r.DESTINO, r.DESTINO_COD, r.HORA, r.ESPECIALIDADE, r.OBS, r.ACOMPANHANTE, "
        "p.CERTIDAO, p.NOME_PACIENTES, p.RGID_PACIENTES, p.CPF, a.NOME as ESPEC, t.NOME as ACOMP, "
        "cast(case when r.DESTINO_COD is not null then c.NOME else r.DESTINO end as varchar(150)) as NOMEDESTINO, "
        "cast(case r.MOTIVO when 0 then 'CONSULTA' when 1 then 'EXAMES' when 2 then 'INTERNAÇÃO' when 3 then 'ACOMPANHANTE' "
        "when 4 then 'VISITA' when 5 then 'OUTROS' else '' end as varchar(20)) as MOTIVONOME "
        "from RESXPAC r join PACIENTES p on p.CODI_PACIENTES = r.CODPAC "
        "left join ATIVIDADESP a on a.COD = r.ESPECIALIDADE left join TRACOMPANHANTES t on t.COD = r.ACOMPANHANTE "
        "left join CENTRALLOCAL c on c.COD = r.DESTINO_COD where r.CODRES = :RESERVA order by p.NOME_PACIENTES");
    // The query joins several tables, so the one that receives the updates has to be named.
    cdsResXPac->UpdateTableName = QStringLiteral("RESXPAC");
    // A passenger row is identified by trip and patient together. The joined and computed columns
    // are taken out of the update because RESXPAC does not supply them; a display column added to
    // the query has to be added to this list as well.
    cdsResXPac->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODRES"), QStringLiteral("CODPAC")});
        for (const char* f : {"CERTIDAO", "NOME_PACIENTES", "RGID_PACIENTES", "CPF", "ESPEC", "ACOMP", "NOMEDESTINO", "MOTIVONOME"})
            ds.FieldByName(QLatin1String(f))->InUpdate = false;
    };
    cdsResXPac->OnReconcileError = [](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao tentar incluir passageiro na reserva.") + QLatin1Char('\n') + e.message());
    };
    if (dmConexao) cdsResXPac->SetConnection(&dmConexao->SQLConexao);

    // Without a focus policy these buttons leave the focus in the edit when clicked, so opening a
    // search does not by itself trigger the edit's exit check.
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
    // With this mask an empty date reads as "//" and not as an empty string, and an empty time in
    // the next helper reads as ":". The exit methods test for those forms.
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

    // The base form's edit is taken over for the vehicle code. It gets its new object name and
    // digit limit here and is moved into the vehicle box below.
    dbedtCodVeiculo = dbedtNome;
    dbedtCodVeiculo->setObjectName(QStringLiteral("dbedtCodVeiculo"));
    dbedtCodVeiculo->setMaximumWidth(70);
    TransporteCad::SoDigitos(dbedtCodVeiculo, 9);
    spbtnPesqCod->setObjectName(QStringLiteral("spbtnPesqReserva"));
    spbtnPesqVeic = ferramenta("spbtnPesqVeic", "...");
    spbtnPesqVeic->setAccessibleName(QStringLiteral("Pesquisar veículo"));
    spbtnCriaVeiculo = ferramenta("spbtnCriaVeiculo", "+");
    spbtnCriaVeiculo->setAccessibleName(QStringLiteral("Incluir veículo"));
    edtDescVeiculo = mostra("edtDescVeiculo", "Descrição do veículo");
    edtCapacidade = mostra("edtCapacidade", "Capacidade");
    edtPlaca = mostra("edtPlaca", "Placa");
    for (QLineEdit* e : {edtCapacidade, edtPlaca}) e->setMaximumWidth(80);
    dbedtCodMotora = codigo("dbedtCodMotora", 9);
    spbtnPesqMotor = ferramenta("spbtnPesqMotor", "...");
    spbtnPesqMotor->setAccessibleName(QStringLiteral("Pesquisar motorista"));
    spbtnCriaMotora = ferramenta("spbtnCriaMotora", "+");
    spbtnCriaMotora->setAccessibleName(QStringLiteral("Incluir motorista"));
    edtNomeMotora = mostra("edtNomeMotora", "Nome do motorista");
    edtResponsavel = componente<QLineEdit>(this, "edtResponsavel");
    edtResponsavel->setMaxLength(70);
    edtRespFone = componente<QLineEdit>(this, "edtRespFone");
    TransporteCad::SoDigitos(edtRespFone, 20);
    edtRespFone->setMaximumWidth(140);
    dbedtDescricao = componente<QPlainTextEdit>(this, "dbedtDescricao");
    dbedtDescricao->setTabChangesFocus(true);
    dbedtDescricao->setMaximumHeight(50);
    dbedtDtCheg = data("dbedtDtCheg");
    dbedtHoraCheg = hora("dbedtHoraCheg");
    dbedtDtSaida = data("dbedtDtSaida");
    dbedtHoraSaida = hora("dbedtHoraSaida");
    dbedtLocalSaida = componente<QLineEdit>(this, "dbedtLocalSaida");
    dbedtLocalCheg = componente<QLineEdit>(this, "dbedtLocalCheg");

    edt_cod_pac = codigo("edt_cod_pac", 9);
    spbtnPesqPac = ferramenta("spbtnPesqPac", "...");
    spbtnPesqPac->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    edtNomePac = mostra("edtNomePac", "Nome do paciente");
    edtDataNasc = mostra("edtDataNasc", "Data Nasc.");
    edtIdade = mostra("edtIdade", "Idade");
    for (QLineEdit* e : {edtDataNasc, edtIdade}) e->setMaximumWidth(90);
    edtIdent = componente<QLineEdit>(this, "edtIdent");
    TransporteCad::SoDigitos(edtIdent, 10);
    edtCertidao = componente<QLineEdit>(this, "edtCertidao");
    TransporteCad::SoDigitos(edtCertidao, 10);
    edtFone = componente<QLineEdit>(this, "edtFone");
    edtFone->setMaxLength(20);
    edtCell = componente<QLineEdit>(this, "edtCell");
    edtCell->setMaxLength(20);
    edtBairro = mostra("edtBairro", "Bairro");
    edtLograd = mostra("edtLograd", "Logradouro");
    edtCodAcomp = codigo("edtCodAcomp", 12);
    spbtnAcomp_Tab = ferramenta("spbtnAcomp_Tab", "...");
    spbtnAcomp_Tab->setAccessibleName(QStringLiteral("Pesquisar acompanhante"));
    spbtnCriaAcomp = ferramenta("spbtnCriaAcomp", "+");
    spbtnCriaAcomp->setAccessibleName(QStringLiteral("Incluir acompanhante"));
    spbtnCriaAcomp->setToolTip(QStringLiteral("Cadastrar Acompanhante"));
    edtNomeAcomp = mostra("edtNomeAcomp", "Nome do acompanhante");
    edtRGAcomp = mostra("edtRGAcomp", "RG do acompanhante");
    edtIdadeAcomp = mostra("edtIdadeAcomp", "Idade do acompanhante");
    for (QLineEdit* e : {edtRGAcomp, edtIdadeAcomp}) e->setMaximumWidth(90);

    cboxMotivo = componente<QComboBox>(this, "cboxMotivo");
    edt_Embarque = componente<QLineEdit>(this, "edt_Embarque");
    edt_Embarque->setMaxLength(150);
    edt_DestPac = codigo("edt_DestPac", 9);
    spbtnPesqDest = ferramenta("spbtnPesqDest", "...");
    spbtnPesqDest->setAccessibleName(QStringLiteral("Pesquisar destino"));
    spbtnCriaDestino = ferramenta("spbtnCriaDestino", "+");
    spbtnCriaDestino->setAccessibleName(QStringLiteral("Incluir destino"));
    edtNomDestino = componente<QLineEdit>(this, "edtNomDestino");
    edtNomDestino->setAccessibleName(QStringLiteral("Nome do destino"));
    edtNomDestino->setMaxLength(150);
    edtNomDestino->setAccessibleName(QStringLiteral("Nome do destino"));
    edt_cod_esp = codigo("edt_cod_esp", 9);
    spbtnPesqEspec = ferramenta("spbtnPesqEspec", "...");
    spbtnPesqEspec->setAccessibleName(QStringLiteral("Pesquisar especialidade"));
    spbtnCriaEspec = ferramenta("spbtnCriaEspec", "+");
    spbtnCriaEspec->setAccessibleName(QStringLiteral("Incluir especialidade"));
    edtNomeEsp = mostra("edtNomeEsp", "Nome da especialidade");
    msk_hora = hora("msk_hora");
    bt_adicionar = botao<QPushButton>(this, "bt_adicionar", QStringLiteral("&Item +"));
    bt_remover = botao<QPushButton>(this, "bt_remover", QStringLiteral("&Item -"));
    dbgrdResXPac = Territorio::grade(
        this, "dbgrdResXPac", cdsResXPac, m_modeloPassag,
        {QStringLiteral("NOME_PACIENTES"), QStringLiteral("CERTIDAO"), QStringLiteral("RGID_PACIENTES"), QStringLiteral("MOTIVONOME"),
         QStringLiteral("NOMEDESTINO"), QStringLiteral("HORA"), QStringLiteral("OBS")},
        {QStringLiteral("Paciente"), S("Certidão"), QStringLiteral("Identidade"), QStringLiteral("Motivo"), QStringLiteral("Destino"),
         QStringLiteral("Hora"), QStringLiteral("Embarque")});
    dbgrdResXPac->setAccessibleName(QStringLiteral("Passageiros da reserva"));
    dbgrdResXPac->setSelectionBehavior(QAbstractItemView::SelectRows);
    edtEspecialidade = mostra("edtEspecialidade", "Especialidade do passageiro");
    edtAcompanhante = mostra("edtAcompanhante", "Acompanhante do passageiro");
    edtQtdPassag = mostra("edtQtdPassag", "Passageiros");
    edtQtdPassag->setMaximumWidth(60);
    btnAgendamento = botao<QPushButton>(this, "btnAgendamento", QStringLiteral("&Agendamento"));
    btnComprov = botao<QPushButton>(this, "btnComprov", QStringLiteral("Comprov."));
    btnViagem = botao<QPushButton>(this, "btnViagem", QStringLiteral("&Relat.Viagem"));
    // Both menus stay empty until a right click on their button fills them.
    popupComprov = new QMenu(this);
    popupComprov->setObjectName(QStringLiteral("popupComprov"));
    popupRelatViagem = new QMenu(this);
    popupRelatViagem->setObjectName(QStringLiteral("popupRelatViagem"));
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));

    // Trip: vehicle, driver and responsible person beside the code.
    auto* gboxVeiculo = new QGroupBox(this);
    gboxVeiculo->setObjectName(QStringLiteral("gboxVeiculo"));
    auto* gv = new QGridLayout(gboxVeiculo);
    auto linha = [](std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws) l->addWidget(w);
        return l;
    };
    gv->addWidget(rotulo(S("Veículo:"), dbedtCodVeiculo, this), 0, 0);
    auto* lv = linha({dbedtCodVeiculo, spbtnPesqVeic, spbtnCriaVeiculo, edtDescVeiculo});
    lv->addWidget(rotulo(QStringLiteral("Capacidade:"), edtCapacidade, this));
    lv->addWidget(edtCapacidade);
    lv->addWidget(rotulo(QStringLiteral("Placa:"), edtPlaca, this));
    lv->addWidget(edtPlaca);
    gv->addLayout(lv, 0, 1);
    gv->addWidget(rotulo(QStringLiteral("Motorista:"), dbedtCodMotora, this), 1, 0);
    gv->addLayout(linha({dbedtCodMotora, spbtnPesqMotor, spbtnCriaMotora, edtNomeMotora}), 1, 1);
    gv->addWidget(rotulo(QStringLiteral("Resp.:"), edtResponsavel, this), 2, 0);
    auto* lr = linha({edtResponsavel});
    lr->addWidget(rotulo(QStringLiteral("Fone Resp.:"), edtRespFone, this));
    lr->addWidget(edtRespFone);
    gv->addLayout(lr, 2, 1);
    auto* gboxObs = new QGroupBox(S("Observações"), this);
    (new QVBoxLayout(gboxObs))->addWidget(dbedtDescricao);
    auto* gboxRetorno = new QGroupBox(QStringLiteral("  Retorno  "), this);
    auto* gr = new QHBoxLayout(gboxRetorno);
    gr->addWidget(rotulo(QStringLiteral("Data:"), dbedtDtCheg, this));
    gr->addWidget(dbedtDtCheg);
    gr->addWidget(rotulo(QStringLiteral("Hora:"), dbedtHoraCheg, this));
    gr->addWidget(dbedtHoraCheg);
    gr->addStretch();
    auto* gboxSaida = new QGroupBox(S("  Saída  "), this);
    auto* gs = new QGridLayout(gboxSaida);
    gs->addWidget(rotulo(QStringLiteral("Data:"), dbedtDtSaida, this), 0, 0);
    auto* ls = linha({dbedtDtSaida});
    ls->addWidget(rotulo(QStringLiteral("Hora:"), dbedtHoraSaida, this));
    ls->addWidget(dbedtHoraSaida);
    ls->addStretch();
    gs->addLayout(ls, 0, 1);
    gs->addWidget(rotulo(QStringLiteral("Local:"), dbedtLocalSaida, this), 1, 0);
    gs->addWidget(dbedtLocalSaida, 1, 1);
    gs->addWidget(rotulo(QStringLiteral("Destino:"), dbedtLocalCheg, this), 2, 0);
    gs->addWidget(dbedtLocalCheg, 2, 1);

    // Passenger being added.
    auto* gboxPaciente = new QGroupBox(this);
    gboxPaciente->setObjectName(QStringLiteral("gboxPaciente"));
    auto* gp = new QGridLayout(gboxPaciente);
    gp->addWidget(rotulo(QStringLiteral("Paciente:"), edt_cod_pac, this), 0, 0);
    gp->addLayout(linha({edt_cod_pac, spbtnPesqPac, edtNomePac}), 0, 1, 1, 3);
    gp->addWidget(rotulo(QStringLiteral("Data Nasc.:"), edtDataNasc, this), 1, 0);
    auto* ln = linha({edtDataNasc});
    ln->addWidget(rotulo(QStringLiteral("Idade:"), edtIdade, this));
    ln->addWidget(edtIdade);
    gp->addLayout(ln, 1, 1);
    gp->addWidget(rotulo(QStringLiteral("Identid.(RG):"), edtIdent, this), 1, 2);
    gp->addWidget(edtIdent, 1, 3);
    gp->addWidget(rotulo(QStringLiteral("Fone:"), edtFone, this), 2, 0);
    gp->addWidget(edtFone, 2, 1);
    gp->addWidget(rotulo(S("Certidão:"), edtCertidao, this), 2, 2);
    gp->addWidget(edtCertidao, 2, 3);
    gp->addWidget(rotulo(QStringLiteral("Cel.:"), edtCell, this), 3, 0);
    gp->addWidget(edtCell, 3, 1);
    gp->addWidget(rotulo(QStringLiteral("Bairro:"), edtBairro, this), 3, 2);
    gp->addWidget(edtBairro, 3, 3);
    gp->addWidget(rotulo(QStringLiteral("Lograd:"), edtLograd, this), 4, 0);
    gp->addWidget(edtLograd, 4, 1, 1, 3);
    gp->addWidget(rotulo(QStringLiteral("Acompanh.:"), edtCodAcomp, this), 5, 0);
    auto* la = linha({edtCodAcomp, spbtnAcomp_Tab, spbtnCriaAcomp, edtNomeAcomp});
    la->addWidget(rotulo(QStringLiteral("RG:"), edtRGAcomp, this));
    la->addWidget(edtRGAcomp);
    la->addWidget(rotulo(QStringLiteral("Idade.:"), edtIdadeAcomp, this));
    la->addWidget(edtIdadeAcomp);
    gp->addLayout(la, 5, 1, 1, 3);
    auto* gboxConsulta = new QGroupBox(this);
    gboxConsulta->setObjectName(QStringLiteral("gboxConsulta"));
    auto* gc = new QGridLayout(gboxConsulta);
    gc->addWidget(rotulo(QStringLiteral("Motivo:"), cboxMotivo, this), 0, 0);
    auto* lm = linha({cboxMotivo});
    lm->addWidget(rotulo(QStringLiteral("Embarque:"), edt_Embarque, this));
    lm->addWidget(edt_Embarque, 1);
    gc->addLayout(lm, 0, 1);
    gc->addWidget(rotulo(QStringLiteral("Destino:"), edt_DestPac, this), 1, 0);
    gc->addLayout(linha({edt_DestPac, spbtnPesqDest, spbtnCriaDestino, edtNomDestino}), 1, 1);
    gc->addWidget(rotulo(QStringLiteral("Especial.:"), edt_cod_esp, this), 2, 0);
    auto* le = linha({edt_cod_esp, spbtnPesqEspec, spbtnCriaEspec, edtNomeEsp});
    le->addWidget(rotulo(QStringLiteral("Hora:"), msk_hora, this));
    for (QWidget* w : std::initializer_list<QWidget*>{msk_hora, bt_adicionar, bt_remover}) le->addWidget(w);
    gc->addLayout(le, 2, 1);
    auto* rodape = linha({});
    rodape->addWidget(rotulo(QStringLiteral("Especialidade.:"), edtEspecialidade, this));
    rodape->addWidget(edtEspecialidade);
    rodape->addWidget(rotulo(QStringLiteral("Acompanh.:"), edtAcompanhante, this));
    rodape->addWidget(edtAcompanhante);
    rodape->addWidget(rotulo(QStringLiteral("Passageiros.:"), edtQtdPassag, this));
    rodape->addWidget(edtQtdPassag);

    // The vehicle edit now has a label of its own in the vehicle box. The base label is hidden as
    // well as removed, since a widget taken out of a layout would otherwise stay drawn where it
    // was.
    gradeCampos->removeWidget(lblNome);
    lblNome->hide();
    gradeCampos->removeWidget(dbedtCodVeiculo);
    // Relies on the base form having a vertical layout at the top level. Whatever it placed at
    // index 0 stays first; the six boxes take 1 to 6, the grid 7 with all the stretch, and the
    // footer 8, which pushes the base form's remaining items down.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    int i = 1;
    for (QWidget* w : std::initializer_list<QWidget*>{gboxVeiculo, gboxObs, gboxRetorno, gboxSaida, gboxPaciente, gboxConsulta})
        principal->insertWidget(i++, w);
    principal->insertWidget(i++, dbgrdResXPac, 1);
    principal->insertLayout(i++, rodape);
    principal->addLayout(linhaDeBotoes({btnAgendamento, btnComprov, btnViagem}));

    QWidget* ordem[] = {dbedtCodigo,  dbedtCodVeiculo, dbedtCodMotora, edtResponsavel, edtRespFone,   dbedtDescricao,
                        dbedtDtCheg,  dbedtHoraCheg,   dbedtDtSaida,   dbedtHoraSaida, dbedtLocalSaida, dbedtLocalCheg,
                        edt_cod_pac,  edtIdent,        edtFone,        edtCertidao,    edtCell,        edtCodAcomp,
                        cboxMotivo,   edt_Embarque,    edt_DestPac,    edtNomDestino,  edt_cod_esp,    msk_hora,
                        bt_adicionar, bt_remover,      dbgrdResXPac,   btnGravar};
    // Each call links one pair, so the pairs must be made from first to last for the chain to
    // hold. A new input field needs its place in the array above.
    for (size_t k = 1; k < std::size(ordem); ++k) setTabOrder(ordem[k - 1], ordem[k]);

    // The four date and time edits are not bound like these. They are masked text, filled by
    // mostraDatasHoras and written back by dataHoraExit, so that an incomplete value never reaches
    // the dataset. The last two bindings follow the current row of the passenger grid.
    DataBinding::bindEdit(dbedtCodMotora, cdsReserva, QStringLiteral("MOTORISTA"));
    DataBinding::bindEdit(edtResponsavel, cdsReserva, QStringLiteral("RESPONSAVEL"));
    DataBinding::bindEdit(edtRespFone, cdsReserva, QStringLiteral("RESP_FONE"));
    DataBinding::bindEdit(dbedtLocalSaida, cdsReserva, QStringLiteral("LOCALSAIDA"));
    DataBinding::bindEdit(dbedtLocalCheg, cdsReserva, QStringLiteral("LOCALCHEGADA"));
    DataBinding::bindMemo(dbedtDescricao, cdsReserva, QStringLiteral("DESCRICAO"));
    DataBinding::bindEdit(edtEspecialidade, cdsResXPac, QStringLiteral("ESPEC"));
    DataBinding::bindEdit(edtAcompanhante, cdsResXPac, QStringLiteral("ACOMP"));
    // The filter acts on fields that are watched, so an edit with an exit check or with F2 and F3
    // must be in this list. edt_Embarque is here just for its conversion to capitals.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodVeiculo, dbedtCodMotora, dbedtDtCheg, dbedtHoraCheg, dbedtDtSaida,
                                                      dbedtHoraSaida, edt_cod_pac, edtIdent, edtFone, edtCertidao, edtCell,
                                                      edtCodAcomp, edt_DestPac, edt_cod_esp, msk_hora, edt_Embarque})
        w->installEventFilter(this);

    // A destination typed by hand no longer belongs to a registered code, so the code is cleared
    // and the passenger is stored with the text alone. textEdited fires for the user's typing and
    // not for setText, so the name filled in by edt_DestPacExit leaves its code in place.
    connect(edtNomDestino, &QLineEdit::textEdited, edt_DestPac, &QLineEdit::clear);
    // textChanged also fires for setText, so a code chosen in the search gets its name without a
    // further call, unlike the destination and the companion.
    connect(edt_cod_esp, &QLineEdit::textChanged, this, &TfrmReserva_COMPassag::edt_cod_espChange);
    connect(bt_adicionar, &QPushButton::clicked, this, &TfrmReserva_COMPassag::bt_adicionarClick);
    connect(bt_remover, &QPushButton::clicked, this, &TfrmReserva_COMPassag::bt_removerClick);
    connect(btnAgendamento, &QPushButton::clicked, this, &TfrmReserva_COMPassag::btnAgendamentoClick);
    connect(btnComprov, &QPushButton::clicked, this, &TfrmReserva_COMPassag::btnComprovClick);
    connect(btnViagem, &QPushButton::clicked, this, &TfrmReserva_COMPassag::btnViagemClick);
    for (auto [b, m, preenche] : {std::tuple{btnComprov, popupComprov, &TfrmReserva_COMPassag::popupComprovPopup},
                                  std::tuple{btnViagem, popupRelatViagem, &TfrmReserva_COMPassag::popupRelatViagemPopup}}) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is rebuilt at each right click, just before it is shown, and an empty one is
        // not opened. The captures are written as b = b and m = m because structured bindings
        // cannot be captured by plain name in C++17.
        connect(b, &QWidget::customContextMenuRequested, this, [this, b = b, m = m, preenche = preenche](const QPoint& pos) {
            (this->*preenche)();
            if (!m->isEmpty()) m->popup(b->mapToGlobal(pos));
        });
    }
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmReserva_COMPassag::spbtnPesqPacClick);
    connect(spbtnPesqVeic, &QToolButton::clicked, this, &TfrmReserva_COMPassag::spbtnPesqVeicClick);
    connect(spbtnPesqMotor, &QToolButton::clicked, this, &TfrmReserva_COMPassag::spbtnPesqMotorClick);
    connect(spbtnPesqEspec, &QToolButton::clicked, this, &TfrmReserva_COMPassag::spbtnPesqEspecClick);
    connect(spbtnPesqDest, &QToolButton::clicked, this, &TfrmReserva_COMPassag::spbtnPesqDestClick);
    connect(spbtnAcomp_Tab, &QToolButton::clicked, this, &TfrmReserva_COMPassag::spbtnAcomp_TabClick);
    connect(spbtnCriaAcomp, &QToolButton::clicked, this, &TfrmReserva_COMPassag::spbtnCriaAcompClick);
    auto abre = [](const char* nome) { TFuncaoConfig::AbreForm(QLatin1String(nome), 0, 0, 0); };
    // The vehicle kind is left in the shared data module before the form opens. "T" is the same
    // kind that the vehicle search and dbedtCodVeiculoExit ask for.
    connect(spbtnCriaVeiculo, &QToolButton::clicked, this, [abre] {
        if (dmConexao) dmConexao->TipoVeiculo = QStringLiteral("T");
        abre("frm_veiculo_tr");
    });
    connect(spbtnCriaMotora, &QToolButton::clicked, this, [abre] { abre("frm_motorista_tr"); });
    connect(spbtnCriaEspec, &QToolButton::clicked, this, [abre] { abre("frmAtividProfiss"); });
    connect(spbtnCriaDestino, &QToolButton::clicked, this, [abre] { abre("frmCentralLocal"); });
    // The base form's handlers on these two buttons are dropped, otherwise one click would run
    // both versions. This must come before the connects below, as it removes every connection from
    // the button to this window.
    disconnect(btnCancelar, nullptr, this, nullptr);
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmReserva_COMPassag::btnCancelarViagemClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmReserva_COMPassag::btnExcluirViagemClick);
}

void TfrmReserva_COMPassag::FormShow(QObject* Sender)
{
    TFuncaoConfig::CarregaComboTabNome(kMotivo, cboxMotivo, -1, 2);
    // No reason is preselected. If the user leaves it so, bt_adicionarClick stores 0, CONSULTA.
    cboxMotivo->setCurrentIndex(-1);
    TfrmCadEndereco::FormShow(Sender);
}

// One place handles the keys and the focus changes of the watched edits. A key that is used up
// returns true; the focus events go on to the base form after their work, so the edit still
// receives them.
bool TfrmReserva_COMPassag::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        struct Par {
            QObject* edit;
            QAbstractButton* pesquisa;
            QAbstractButton* cria;
        };
        // F2 clicks the search button of the edit and F3 its "+" button, so keyboard and mouse
        // share one path. The patient has no such button, hence the null pointer and the direct
        // opening of frmPaciente. An edit named here also needs the event filter installed in the
        // constructor.
        const Par pares[] = {{dbedtCodVeiculo, spbtnPesqVeic, spbtnCriaVeiculo}, {dbedtCodMotora, spbtnPesqMotor, spbtnCriaMotora},
                             {edt_cod_esp, spbtnPesqEspec, spbtnCriaEspec},      {edtCodAcomp, spbtnAcomp_Tab, spbtnCriaAcomp},
                             {edt_DestPac, spbtnPesqDest, spbtnCriaDestino},     {edt_cod_pac, spbtnPesqPac, nullptr}};
        for (const Par& p : pares) {
            if (watched != p.edit) continue;
            if (k->key() == Qt::Key_F2) {
                p.pesquisa->click();
                return true;
            }
            if (k->key() == Qt::Key_F3) {
                if (p.cria) p.cria->click();
                else TFuncaoConfig::AbreForm(QStringLiteral("frmPaciente"), 0, 0, 0);
                return true;
            }
        }
        if (watched == edt_Embarque && dmConexao && dmConexao->LetraMaiuscula == 1 && k->text().size() == 1
            && k->text().at(0).isLower()) {
            // The capital is inserted at the cursor, replacing any selection, and the original key
            // is swallowed; without the return the small letter would be typed as well.
            edt_Embarque->insert(k->text().toUpper());
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The text on entry is the reference for corrigePaciente, which writes to the register
        // only if it differs on exit. The companion is looked up again on entry, so that one just
        // registered through the "+" button shows its name when the focus returns.
        if (watched == edtIdent || watched == edtFone || watched == edtCertidao || watched == edtCell)
            m_textoEntrada = static_cast<QLineEdit*>(watched)->text();
        else if (watched == edtCodAcomp)
            edtCodAcompExit();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // The vehicle and driver methods read the code from the dataset and not from the edit, so
        // they count on the binding having stored the typed text. The date, patient and companion
        // methods read the edits themselves.
        if (watched == dbedtCodVeiculo) dbedtCodVeiculoExit();
        else if (watched == dbedtCodMotora) dbedtCodMotoraExit();
        else if (watched == dbedtDtSaida) dataHoraExit(dbedtDtSaida, "DATASAIDA", true);
        else if (watched == dbedtDtCheg) dataHoraExit(dbedtDtCheg, "DATACHEGADA", true);
        else if (watched == dbedtHoraSaida) dataHoraExit(dbedtHoraSaida, "HORASAIDA", false);
        else if (watched == dbedtHoraCheg) dataHoraExit(dbedtHoraCheg, "HORACHEGADA", false);
        else if (watched == edt_cod_pac) edt_cod_pacExit();
        else if (watched == edtIdent || watched == edtFone || watched == edtCertidao || watched == edtCell)
            corrigePaciente(static_cast<QLineEdit*>(watched));
        else if (watched == edtCodAcomp) edtCodAcompExit();
        else if (watched == edt_DestPac) edt_DestPacExit();
        else if (watched == msk_hora) msk_horaExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// Writes one field of the trip. An equal value, or null over null, returns before Edit, so merely
// passing through a field does not turn an untouched trip into a changed one that SalvaPendencias
// would save.
void TfrmReserva_COMPassag::grava(const char* campo, const QVariant& valor)
{
    if (!cdsReserva->Active() || SomenteLeitura) return;
    const TField* f = cdsReserva->FieldByName(QLatin1String(campo));
    if (f->Value() == valor || (f->IsNull() && valor.isNull())) return;
    if (!TFuncaoGeral::EmEdicao(cdsReserva)) cdsReserva->Edit();
    cdsReserva->SetValue(QLatin1String(campo), valor);
}

// Copies the four date and time columns to their unbound edits. A closed dataset or a null column
// gives a blank mask, and the read-only state is renewed at the same time because no binding does
// it for them.
void TfrmReserva_COMPassag::mostraDatasHoras()
{
    auto mostra = [this](QLineEdit* e, const char* campo, bool data) {
        const TField* f = cdsReserva->Active() ? cdsReserva->FieldByName(QLatin1String(campo)) : nullptr;
        if (!f || f->IsNull()) e->setText(QString());
        else e->setText(data ? f->AsDate().toString(QStringLiteral("dd/MM/yyyy")) : f->Value().toTime().toString(QStringLiteral("HH:mm")));
        e->setReadOnly(SomenteLeitura);
    };
    mostra(dbedtDtSaida, "DATASAIDA", true);
    mostra(dbedtDtCheg, "DATACHEGADA", true);
    mostra(dbedtHoraSaida, "HORASAIDA", false);
    mostra(dbedtHoraCheg, "HORACHEGADA", false);
}

// Dates and times are only converted: an empty one clears the column, one
// that does not convert is refused and the record's value shows again.
bool TfrmReserva_COMPassag::dataHoraExit(QLineEdit* edit, const char* campo, bool data)
{
    if (!cdsReserva->Active() || SomenteLeitura) return true;
    const QString texto = edit->text();
    // A blank field is an accepted answer and clears the column, so this test has to come before
    // the conversion, where a blank would be refused as invalid.
    if (data ? TFuncaoGeral::DataVazia(texto) : texto == QLatin1String(":")) {
        grava(campo, QVariant());
        return true;
    }
    // The mask limits the characters, not the values: 31/02/2024 and 25:10 both fit it, yet
    // neither converts, and both end in the message below.
    const QVariant valor = data ? QVariant(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")))
                                : QVariant(QTime::fromString(texto, QStringLiteral("HH:mm")));
    if (data ? !valor.toDate().isValid() : !valor.toTime().isValid()) {
        TFuncaoGeral::Mensagem(data ? S("Data Inválida!") : S("Hora Inválida!"));
        // The stored value is put back before the focus returns, so the refused text does not stay
        // in the edit to be refused again at the next exit.
        mostraDatasHoras();
        FocaControle(edit);
        return false;
    }
    grava(campo, valor);
    mostraDatasHoras();
    return true;
}

// One source of trip codes: the proposal is the generator's next value,
// raised first when it lags behind the highest trip.
void TfrmReserva_COMPassag::IniciaRegistro()
{
    if (!cdsReserva->Active()) return;
    TFuncaoConfig::SincronizaGenerator(QStringLiteral("RESERVA"), kChave);
    cdsReserva->Insert();
    // This code is a proposal for the screen. The one that counts is taken in Aplica, where it may
    // turn out different, so nothing should treat it as final before the save.
    cdsReserva->SetValue(kChave, TFuncaoGeral::ValorGenerator(QStringLiteral("RESERVA"), false));
    // The departure place starts as the configured city, cut to 50 characters.
    if (dmConexao && !dmConexao->NomeCidade.isEmpty()) cdsReserva->SetValue(QStringLiteral("LOCALSAIDA"), dmConexao->NomeCidade.left(50));
    FocaControle(dbedtCodVeiculo);
}

// Brings everything outside the bindings into line with the current trip; the cancel and save
// paths of this class call it too. Vehicle and driver go through their exit methods, so an
// inactive one is reported as soon as its trip is shown.
void TfrmReserva_COMPassag::AposMover()
{
    if (!cdsReserva->Active()) return;
    mostraDatasHoras();
    dbedtCodVeiculoExit();
    dbedtCodMotoraExit();
    edtCodAcomp->clear();
    edtCodAcompExit();
    for (QWidget* w : std::initializer_list<QWidget*>{bt_adicionar, bt_remover}) w->setEnabled(!SomenteLeitura);
    // Passengers not saved yet stay in the list until saved or cancelled.
    if (cdsResXPac->Active() && cdsResXPac->ChangeCount() > 0) return;
    const QString cod = cdsReserva->FieldByName(kChave)->AsString();
    // The list is closed and reopened so that the query runs with the new trip code. Without a
    // code the parameter is -1, which serves to give an empty list. The count comes last, since it
    // is taken from the rows just loaded.
    cdsResXPac->Close();
    cdsResXPac->SetParam(QStringLiteral("RESERVA"), cod.isEmpty() ? qint64(-1) : cod.toLongLong());
    cdsResXPac->Open();
    mostraOcupantes();
}

// The three boxes are emptied first, so an unknown vehicle, one of another kind or an inactive one
// leaves the capacity blank. bt_adicionarClick depends on that: without a number there it accepts
// no passenger.
void TfrmReserva_COMPassag::dbedtCodVeiculoExit()
{
    for (QLineEdit* e : {edtDescVeiculo, edtCapacidade, edtPlaca}) e->clear();
    if (!cdsReserva->Active()) return;
    const QString cod = cdsReserva->FieldByName(QStringLiteral("VEICULO"))->AsString();
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select DESCRICAO, PLACA, PASSAGEIRO, ATIVO from VEICULOS where COD = ? and TIPO = 'T'"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    const QVariantList& v = linhas.front();
    if (v.value(3).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(S("Veículo está inativado"));
        return;
    }
    edtDescVeiculo->setText(v.value(0).toString());
    edtPlaca->setText(v.value(1).toString());
    edtCapacidade->setText(v.value(2).isNull() ? QString() : v.value(2).toString());
}

// Works like the vehicle lookup: the name is cleared first and stays blank for an unknown or
// inactive driver. The code itself remains in the trip, and adding passengers does not depend on
// this name.
void TfrmReserva_COMPassag::dbedtCodMotoraExit()
{
    edtNomeMotora->clear();
    if (!cdsReserva->Active()) return;
    const QString cod = cdsReserva->FieldByName(QStringLiteral("MOTORISTA"))->AsString();
    if (cod.isEmpty()) return;
    const auto linhas =
        dmConexao->SQLConexao.select(QStringLiteral("select NOME, ATIVO from MOTORISTA where COD = ?"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    if (linhas.front().value(1).toString() == QLatin1String("N")) {
        TFuncaoGeral::Mensagem(S("Motorista está inativado"));
        return;
    }
    edtNomeMotora->setText(linhas.front().value(0).toString());
}

// Counts people, not rows: a row with a companion's name takes two seats. Three passengers, one of
// them accompanied, give 1 + 1 + 2 = 4. Rows are read by index, so the grid's current row is not
// used to walk the list, and pending rows in the list count as well.
int TfrmReserva_COMPassag::Ocupantes() const
{
    if (!cdsResXPac->Active()) return 0;
    const int acomp = cdsResXPac->FieldByName(QStringLiteral("ACOMP"))->Index();
    int n = 0;
    for (int r = 0; r < cdsResXPac->RecordCount(); ++r)
        n += cdsResXPac->RowValue(r, acomp).toString().trimmed().isEmpty() ? 1 : 2;
    return n;
}

void TfrmReserva_COMPassag::mostraOcupantes() { edtQtdPassag->setText(QString::number(Ocupantes())); }

void TfrmReserva_COMPassag::limpaAcompanhante()
{
    for (QLineEdit* e : {edtNomeAcomp, edtRGAcomp, edtIdadeAcomp}) e->clear();
}

// Clears all that belongs to the patient except the patient code itself, which callers handle. The
// companion's code goes too, so the companion of one patient is not carried over to the next.
void TfrmReserva_COMPassag::limpaPaciente()
{
    for (QLineEdit* e : {edtNomePac, edtIdent, edtIdade, edtDataNasc, edtFone, edtCell, edtCertidao, edtBairro, edtLograd, edtCodAcomp})
        e->clear();
    limpaAcompanhante();
}

// Starts from blank boxes, so edtNomePac holds a name only when the code was found and the patient
// may travel. bt_adicionarClick and corrigePaciente both use that name as the sign that a valid
// patient is shown. An empty code just leaves the boxes blank.
void TfrmReserva_COMPassag::edt_cod_pacExit()
{
    limpaPaciente();
    const QString cod = edt_cod_pac->text().trimmed();
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select p.NOME_PACIENTES, p.RGID_PACIENTES, p.NASC_PACIENTES, p.FONE_PACIENTES, p.CERTIDAO, p.FONE2, "
                       "r.NOME_RUAS, b.NOME_BAIRROS, coalesce(p.FALECIDO, 'N') from PACIENTES p "
                       "left join RUAS r on r.CODI_RUAS = p.CODI_RUAS left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                       "where p.CODI_PACIENTES = ?"),
        {cod.toLongLong()});
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente Inexistente"), edt_cod_pac);
        return;
    }
    // The indexes follow the select list above: 0 is the patient's name, 6 the street, 7 the
    // district and 8 the death mark, which coalesce turns to "N" when null. A column inserted in
    // the middle of the query shifts all those after it.
    const QVariantList& v = linhas.front();
    if (v.value(8).toString().trimmed() == QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente ") + v.value(0).toString().trimmed() + S(" é falecido"), edt_cod_pac);
        return;
    }
    edtNomePac->setText(v.value(0).toString());
    edtIdent->setText(v.value(1).toString());
    const QDate nasc = v.value(2).toDate();
    edtDataNasc->setText(nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edtFone->setText(v.value(3).toString());
    edtCertidao->setText(v.value(4).toString());
    edtCell->setText(v.value(5).toString());
    edtLograd->setText(v.value(6).toString());
    edtBairro->setText(v.value(7).toString());
    // The age is reckoned at the session date when there is a valid one, otherwise at the
    // computer's date. Without a birth date the age stays blank.
    if (nasc.isValid())
        TFuncaoGeral::MostraIdade(edtIdade, nasc, dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
}

// The identity, certificate and phones of the patient shown are corrected in
// the register at once, whatever becomes of the trip.
void TfrmReserva_COMPassag::corrigePaciente(QLineEdit* edit)
{
    // Nothing is written if the text is the same as on entry, or if no patient was found and there
    // is no record to correct.
    if (edit->text() == m_textoEntrada || edtNomePac->text().trimmed().isEmpty()) return;
    // A column name cannot be a bound parameter, so it is picked from four fixed names; the text
    // and the patient code are bound. Any edit other than the first three falls to FONE2, so a
    // further field needs its own branch here.
    const char* coluna = edit == edtIdent ? "RGID_PACIENTES" : edit == edtCertidao ? "CERTIDAO" : edit == edtFone ? "FONE_PACIENTES" : "FONE2";
    try {
        TFuncaoConfig::ExecutaComando(QStringLiteral("update PACIENTES set ") + QLatin1String(coluna)
                                          + QStringLiteral(" = ? where CODI_PACIENTES = ?"),
                                      true, {edit->text(), edt_cod_pac->text().trimmed().toLongLong()});
        // The saved text becomes the new reference, so another exit without a change does not
        // repeat the update.
        m_textoEntrada = edit->text();
    } catch (const EAbort&) {
        edit->setText(m_textoEntrada);   // the register keeps its value: so does the field
    }
}

// Reads the edit, not a dataset, because the companion is part of the passenger still being
// entered. An unknown code leaves the name blank, and bt_adicionarClick then adds the passenger
// without a companion.
void TfrmReserva_COMPassag::edtCodAcompExit()
{
    limpaAcompanhante();
    const QString cod = edtCodAcomp->text().trimmed();
    if (cod.isEmpty()) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select NOME, IDENTIDADE, IDADE from TRACOMPANHANTES where COD = ?"), {cod.toLongLong()});
    if (linhas.isEmpty()) return;
    edtNomeAcomp->setText(linhas.front().value(0).toString());
    edtRGAcomp->setText(linhas.front().value(1).toString());
    edtIdadeAcomp->setText(linhas.front().value(2).toString());
}

void TfrmReserva_COMPassag::edt_DestPacExit()
{
    const QString cod = edt_DestPac->text().trimmed();
    // An empty code leaves the name alone, since it may have been typed by hand for a place that
    // is not registered.
    if (cod.isEmpty()) return;
    edtNomDestino->setText(Territorio::NomePorCodigo(QStringLiteral("select NOME from CENTRALLOCAL where COD = ?"), cod));
}

// Runs at each change of the text, so typing 125 looks up 1, 12 and 125 in turn. The name is
// cleared first so that it does not outlast the code it belonged to.
void TfrmReserva_COMPassag::edt_cod_espChange()
{
    edtNomeEsp->clear();
    const QString cod = edt_cod_esp->text().trimmed();
    if (cod.isEmpty() || !dmConexao) return;
    edtNomeEsp->setText(Territorio::NomePorCodigo(QStringLiteral("select NOME from ATIVIDADESP where COD = ?"), cod));
}

// A blank hour is accepted, as the hour is optional. A refused one is cleared before the focus
// goes back. bt_adicionarClick converts the text again for itself and stores null when it is no
// valid time.
bool TfrmReserva_COMPassag::msk_horaExit()
{
    const QString t = msk_hora->text();
    if (t == QLatin1String(":") || QTime::fromString(t, QStringLiteral("HH:mm")).isValid()) return true;
    TFuncaoGeral::Mensagem(S("Hora Inválida!"));
    msk_hora->clear();
    FocaControle(msk_hora);
    return false;
}

// The passenger and his named companion must find seats: the occupants with
// them may not pass the vehicle's capacity.
void TfrmReserva_COMPassag::bt_adicionarClick()
{
    if (SomenteLeitura || !cdsReserva->Active()) return;
    if (dbedtCodigo->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecionar primeiro uma Agenda!"), dbedtCodigo);
        return;
    }
    bool ok = false;
    // The capacity is taken from the box filled by dbedtCodVeiculoExit, so a blank there means
    // that no active transport vehicle with a known capacity is chosen. Without it the seat check
    // below would have nothing to compare with.
    const int capacidade = edtCapacidade->text().trimmed().toInt(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(S("Capacidade do veículo desconhecida: informe um veículo de transporte ativo com a sua capacidade."),
                               dbedtCodVeiculo);
        return;
    }
    // A companion needs both a code and a name found for it. The same flag decides the seat count
    // and what is stored, so the two cannot disagree.
    const bool comAcomp = !edtCodAcomp->text().trimmed().isEmpty() && !edtNomeAcomp->text().trimmed().isEmpty();
    const int ocupantes = Ocupantes();
    // With capacity 4 and 3 occupants, a passenger alone gives 4 and is accepted, while one with a
    // companion gives 5 and is refused. The message shows the occupants already listed, without
    // the new ones.
    if (ocupantes + 1 + (comAcomp ? 1 : 0) > capacidade) {
        TFuncaoGeral::Mensagem(S("Veículo Lotado com ") + QString::number(ocupantes) + QStringLiteral(" Passageiros"), edt_cod_pac);
        return;
    }
    if (edtNomePac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Preencher Paciente!"), edt_cod_pac);
        return;
    }
    const qint64 paciente = edt_cod_pac->text().trimmed().toLongLong();
    // Trip and patient together identify a row, so the same patient cannot be listed twice for a
    // trip. The search covers the list in memory, which includes passengers not saved yet.
    if (Territorio::ListaContem(cdsResXPac, QStringLiteral("CODPAC"), paciente)) {
        TFuncaoGeral::Mensagem(S("Paciente já agendado para esta Viagem!"), edt_cod_pac);
        return;
    }
    // A true result ends the addition, and what was entered stays in the boxes.
    if (TFuncaoLocal::PacienteOutroMunicipio(QString::number(paciente))) return;
    const QTime hora = QTime::fromString(msk_hora->text(), QStringLiteral("HH:mm"));
    const int motivo = cboxMotivo->currentIndex() < 0 ? 0 : TFuncaoConfig::CampoTabNome(kMotivo, cboxMotivo->currentText(), kChave);
    // The row is added in memory and reaches the database when Aplica runs. Display columns such
    // as MOTIVONOME, NOMEDESTINO and ESPEC are filled by hand, because the joins that supply them
    // run only when the query is opened again; ACOMP is also what Ocupantes counts.
    cdsResXPac->Append();
    // On a new trip this is the proposed code. If Aplica ends up with another one, it rewrites
    // CODRES in all the listed passengers.
    cdsResXPac->SetValue(QStringLiteral("CODRES"), dbedtCodigo->text().trimmed().toLongLong());
    cdsResXPac->SetValue(QStringLiteral("CODPAC"), paciente);
    cdsResXPac->SetValue(QStringLiteral("NOME_PACIENTES"), edtNomePac->text());
    cdsResXPac->SetValue(QStringLiteral("RGID_PACIENTES"), edtIdent->text());
    cdsResXPac->SetValue(QStringLiteral("CERTIDAO"), edtCertidao->text());
    // The destination's text is stored beside its code. After a reload the registered name wins if
    // there is a code, and this text is shown if there is none.
    cdsResXPac->SetValue(QStringLiteral("DESTINO"), edtNomDestino->text());
    cdsResXPac->SetValue(QStringLiteral("NOMEDESTINO"), edtNomDestino->text());
    cdsResXPac->SetValue(QStringLiteral("DESTINO_COD"), codigoOuNulo(edt_DestPac));
    cdsResXPac->SetValue(QStringLiteral("MOTIVO"), motivo);
    cdsResXPac->SetValue(QStringLiteral("MOTIVONOME"), NomeMotivo(motivo));
    cdsResXPac->SetValue(QStringLiteral("HORA"), hora.isValid() ? QVariant(hora) : QVariant());
    cdsResXPac->SetValue(QStringLiteral("OBS"), edt_Embarque->text());
    cdsResXPac->SetValue(QStringLiteral("ESPECIALIDADE"), codigoOuNulo(edt_cod_esp));
    cdsResXPac->SetValue(QStringLiteral("ESPEC"), edtNomeEsp->text());
    cdsResXPac->SetValue(QStringLiteral("ACOMPANHANTE"), comAcomp ? codigoOuNulo(edtCodAcomp) : QVariant());
    cdsResXPac->SetValue(QStringLiteral("ACOMP"), comAcomp ? edtNomeAcomp->text() : QString());
    cdsResXPac->Post();
    // The boxes are emptied after the Post, since the row takes its values from them. The focus
    // then returns to the patient code, ready for the next passenger.
    cboxMotivo->setCurrentIndex(-1);
    edt_cod_pac->clear();
    limpaPaciente();
    for (QLineEdit* e : {edt_DestPac, edtNomDestino, msk_hora, edt_cod_esp, edtNomeEsp, edt_Embarque}) e->clear();
    mostraOcupantes();
    FocaControle(edt_cod_pac);
}

void TfrmReserva_COMPassag::bt_removerClick()
{
    if (SomenteLeitura) return;
    // The current row of the grid is removed from the list in memory. The change stays pending
    // until Aplica, so cancelling the trip brings the passenger back.
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), S("Deseja realmente Excluir o Paciente da Viagem?"),
                         mbYes | mbNo)
            == mbYes
        && cdsResXPac->Active() && !cdsResXPac->IsEmpty())
        cdsResXPac->Delete();
    mostraOcupantes();
}

// Passengers added or removed count as pending, also on a trip left as it
// was; a new trip without vehicle and without passengers is given up.
bool TfrmReserva_COMPassag::SalvaPendencias(bool Pergunta)
{
    Q_UNUSED(Pergunta);
    if (SomenteLeitura || !cdsReserva->Active()) return true;
    // The passengers are checked separately because the test after it looks at cdsReserva alone;
    // without this, a trip changed only in its list would count as unchanged.
    const bool passageiros = cdsResXPac->Active() && cdsResXPac->ChangeCount() > 0;
    if (!passageiros && TFuncaoConfig::SemAlteracaoPendente(cdsReserva, QStringLiteral("VEICULO"), metaObject()->className(), false))
        return true;
    // The open edit has to be closed first, so that the trip is among the changes when Aplica
    // looks at ChangeCount and UpdateStatus.
    cdsReserva->CheckBrowseMode();
    return Aplica();
}

// The trip and its passengers in one transaction. A new trip takes its code
// from the generator at save (the one drawn at a failed save again), its
// passengers follow it, and the user is told when another workstation took
// the code shown meanwhile.
bool TfrmReserva_COMPassag::Aplica()
{
    // The passengers point to the trip by CODRES, so each change of its code must go through here.
    // The same function serves the code taken below and any further one drawn by
    // AplicaComChaveLivre.
    const auto trocaCodigo = [this](const QVariant&, const QVariant& nova) {
        return Territorio::TrocaChaveLista(cdsResXPac, QStringLiteral("CODRES"), nova);
    };
    QVariant proposto;
    qint64 tomado = 0;
    bool outroUsuario = false;
    try {
        // A code is taken just for a trip being inserted; an existing one keeps its own. If 120
        // was shown and 123 is taken, the trip is rewritten to 123 and its passengers with it,
        // before anything is sent to the database.
        if (cdsReserva->ChangeCount() > 0 && cdsReserva->UpdateStatus() == TUpdateStatus::usInserted) {
            proposto = cdsReserva->FieldByName(kChave)->Value();
            tomado = m_codigoNovo.Toma(proposto.toLongLong(), outroUsuario);
            if (tomado != proposto.toLongLong()) {
                cdsReserva->Edit();
                cdsReserva->SetValue(kChave, tomado);
                cdsReserva->Post();
                trocaCodigo(proposto, tomado);
            }
        }
    } catch (const DbError& e) {
        // If no code could be drawn, nothing has been applied yet; the trip and its passengers
        // stay pending and can be saved again.
        TFuncaoGeral::Mensagem(e.message());
        return false;
    }
    bool ok = false;
    try {
        // The trip is listed before its passengers, as they refer to it. When the reconcile
        // handler has raised m_conflitoChave, Proximo supplies another code and trocaCodigo
        // carries it to the passengers. Other database errors end in a false result.
        ok = AplicaComChaveLivre(
            cdsReserva, kChave, m_conflitoChave, [this] { return TClientDataSet::ApplyUpdates({cdsReserva, cdsResXPac}); },
            [this] { return m_codigoNovo.Proximo(); }, trocaCodigo);
    } catch (const DbError&) {
        return false;
    }
    // The comparison with the stored code matters because AplicaComChaveLivre may have moved on to
    // yet another number. The message then would name a code that the trip does not have, so it is
    // left out.
    if (ok && outroUsuario && cdsReserva->FieldByName(kChave)->AsLargeInt() == tomado)
        TFuncaoGeral::Mensagem(S("O código ") + proposto.toString()
                               + S(" foi usado por outro usuário.\r\nO registro foi gravado com o código ") + QString::number(tomado)
                               + QLatin1Char('.'));
    return ok;
}

// Returns the message to show if a trip control or an expense entry names this trip, and an empty
// text if the trip is free. btnExcluirViagemClick takes any text as a refusal, so another table
// that refers to trips belongs in this list.
QString TfrmReserva_COMPassag::MotivoBloqueio(const QString& codigo)
{
    return PrimeiraGuarda({{"VIAGEM", "RESERVA", "Não pode ser excluído, possue vínculos!"},
                           {"TRDESPESAS", "RESERVA", "Não pode ser excluído, possue vínculos!"}},
                          codigo.toLongLong());
}

// Cancel drops the row being edited and CancelUpdates the changes already posted but not saved.
// The passengers must be included: with changes left in their list, AposMover would keep the old
// rows on screen under the next trip.
void TfrmReserva_COMPassag::cancelaTudo()
{
    if (cdsResXPac->Active()) {
        cdsResXPac->Cancel();
        cdsResXPac->CancelUpdates();
    }
    cdsReserva->Cancel();
    cdsReserva->CancelUpdates();
}

// Cancelling leads to a fresh trip, not back to the one that was open. In read-only mode no insert
// is started and the current record stays. AposMover runs last, when it is settled which trip is
// shown.
void TfrmReserva_COMPassag::btnCancelarViagemClick()
{
    cancelaTudo();
    if (!SomenteLeitura) IniciaRegistro();
    AposMover();
}

// A trip goes with its passengers, in one transaction; one named by a trip
// control or an expense entry stays.
void TfrmReserva_COMPassag::btnExcluirViagemClick()
{
    if (SomenteLeitura || !cdsReserva->Active() || cdsReserva->IsEmpty()) return;
    // A trip still being inserted has no row in the database to delete; it is given up with the
    // cancel button.
    if (cdsReserva->State() == TDataSetState::dsInsert || dbedtCodigo->text().trimmed().isEmpty()) return;
    const qint64 cod = cdsReserva->FieldByName(kChave)->AsLargeInt();
    const QString motivo = MotivoBloqueio(QString::number(cod));
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    try {
        auto tr = dmConexao->SQLConexao.startTransaction();
        // The passengers go first, as they refer to the trip. The commit is reached only if both
        // statements succeed, so a failure of the second does not leave a trip stripped of its
        // passengers.
        tr->execute(QStringLiteral("delete from RESXPAC where CODRES = ?"), {cod});
        tr->execute(QStringLiteral("delete from RESERVA where COD = ?"), {cod});
        tr->commit();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Erro ao excluir a viagem: ") + e.message());
        return;
    }
    // The local changes belong to a trip that no longer exists, so they are dropped before the
    // dataset is read again. The cancel handler then puts the window on a new trip.
    cancelaTudo();
    cdsReserva->Close();
    cdsReserva->Open();
    btnCancelarViagemClick();
}

// Before a print the pending changes are saved and the window stays on the trip.
bool TfrmReserva_COMPassag::salvaERetorna()
{
    if (!SalvaPendencias(false)) return false;
    // The code is read after the save, because Aplica may have replaced the one that was shown.
    const QString cod = cdsReserva->FieldByName(kChave)->AsString();
    // A new trip given up by SalvaPendencias is still in insert state; it is cancelled before the
    // search. If the code is then not found, a fresh trip is started, and AposMover refreshes the
    // screen in either case.
    if (cdsReserva->State() == TDataSetState::dsInsert) cdsReserva->Cancel();
    if (cod.isEmpty() || !cdsReserva->Locate(kChave, cod.toLongLong())) {
        if (!SomenteLeitura) IniciaRegistro();
    }
    AposMover();
    return true;
}

// The object names of the window and of the button are passed to the generator, and
// MontaMenuModelos receives the same window name and button. Renaming either in the constructor
// therefore changes what is asked for. The code is read after salvaERetorna and is null if no
// saved trip is left.
void TfrmReserva_COMPassag::imprime(QPushButton* botao)
{
    if (!salvaERetorna()) return;
    const QString cod = cdsReserva->FieldByName(kChave)->AsString();
    ReportGenerator()->Imprimir(objectName(), botao->objectName(), ReportGenerator()->GetNomeDocumento(), {QStringLiteral("codigo")},
                                {cod.isEmpty() ? QVariant() : QVariant(cod.toLongLong())});
}

void TfrmReserva_COMPassag::btnComprovClick() { imprime(btnComprov); }

// The scheduling receipt of the passenger of the grid's current row.
void TfrmReserva_COMPassag::btnAgendamentoClick()
{
    if (!cdsResXPac->Active() || cdsResXPac->IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Não há Passageiros!"), edt_cod_pac);
        return;
    }
    if (dbedtCodigo->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhuma reserva selecionada."), dbedtCodigo);
        return;
    }
    btnAgendamento->setEnabled(false);
    // The guard enables the button again on each way out, including the early returns and an
    // exception. While the receipt is prepared and previewed, a second click has no effect.
    const auto reabilita = qScopeGuard([this] { btnAgendamento->setEnabled(true); });
    // The patient must be read before the save, since salvaERetorna reloads the list and the
    // grid's current row may then be another passenger.
    const qint64 paciente = cdsResXPac->FieldByName(QStringLiteral("CODPAC"))->AsLargeInt();
    if (!salvaERetorna()) return;
    TClientDataSet linhas(nullptr, QStringLiteral("cdsComprovante"));
    linhas.SetConnection(&dmConexao->SQLConexao);
    // Reads the passenger back from the database, so it depends on the save just made. The reason
    // comes as CODMOTIVO, a number, and is changed to its name below before the report sees it.
    linhas.CommandText = QStringLiteral(
        "select x.CODRES as CODIGO, p.NOME_PACIENTES as PACIENTE, p.RGID_PACIENTES as RG, p.CERTIDAO, ru.NOME_RUAS as RUA, "
        "p.NUME_PACIENTES as NUMERO, x.DESTINO, r.DATASAIDA as DSAIDA, x.HORA, r.LOCALSAIDA as SAIDA, r.HORASAIDA as HSAIDA, "
        "x.OBS, p.FONE_PACIENTES as TELEFONE, x.MOTIVO as CODMOTIVO "
        "from RESXPAC x join RESERVA r on r.COD = x.CODRES join PACIENTES p on p.CODI_PACIENTES = x.CODPAC "
        "left join RUAS ru on ru.CODI_RUAS = p.CODI_RUAS where x.CODRES = ? and x.CODPAC = ? order by p.NOME_PACIENTES");
    linhas.SetParams({cdsReserva->FieldByName(kChave)->AsLargeInt(), paciente});
    linhas.Open();
    if (linhas.IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Não Há Paciente para emitir o comprovante"));
        return;
    }
    QVector<QVariantList> valores;
    QStringList campos;
    // The report is given a column called MOTIVO in the position of CODMOTIVO, and the loop below
    // puts the name at the same index. A stored 1 thus arrives as MOTIVO with the text EXAMES, and
    // names and values stay aligned.
    for (const auto& f : linhas.Fields()) campos << (f->FieldName == QLatin1String("CODMOTIVO") ? QStringLiteral("MOTIVO") : f->FieldName);
    const int motivo = linhas.FieldByName(QStringLiteral("CODMOTIVO"))->Index();
    for (int r = 0; r < linhas.RecordCount(); ++r) {
        QVariantList v;
        for (int c = 0; c < linhas.FieldCount(); ++c) v << (c == motivo ? QVariant(NomeMotivo(linhas.RowValue(r, c))) : linhas.RowValue(r, c));
        valores << v;
    }
    TListReportSource fonte(campos, valores);
    Tfrm_rel_comprovante rel;
    TReportOutput::Preview(rel.Gera(fonte), this);
}

// Checks the list before the save, so a trip without passengers gets the message and is not saved
// by the attempt to print.
void TfrmReserva_COMPassag::btnViagemClick()
{
    if (!cdsResXPac->Active() || cdsResXPac->IsEmpty()) {
        TFuncaoGeral::Mensagem(S("Não há Passageiros!"), edt_cod_pac);
        return;
    }
    imprime(btnViagem);
}

void TfrmReserva_COMPassag::popupComprovPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Transporte"), objectName(), 4, popupComprov, btnComprov);
}

void TfrmReserva_COMPassag::popupRelatViagemPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Transporte"), objectName(), 4, popupRelatViagem, btnViagem);
}

// Returns the chosen trip's code, or an empty text if the search was closed without a choice. The
// left join keeps trips without a vehicle in the list, and the most recent departures come first.
// After a choice the focus goes to the patient code, since passengers are the usual next entry.
QString TfrmReserva_COMPassag::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("DATASAIDA"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("HORASAIDA"), QStringLiteral("Hora"), QStringLiteral("E"), 50);
    p->AdicionaColuna(QStringLiteral("VEICULO"), QStringLiteral("Veiculo"), QStringLiteral("E"), 155);
    p->AdicionaColuna(QStringLiteral("LOCALSAIDA"), QStringLiteral("Embarque"), QStringLiteral("E"), 180);
    p->AdicionaColuna(QStringLiteral("LOCALCHEGADA"), QStringLiteral("Destino"), QStringLiteral("E"), 180);
    const QString c = p->Pesquisa(QStringLiteral("Reserva"), QStringLiteral("COD"), QStringLiteral("LOCALCHEGADA"),
                                  QStringLiteral("select r.COD, r.DATASAIDA, r.HORASAIDA, v.DESCRICAO as VEICULO, r.LOCALSAIDA, "
                                                 "r.LOCALCHEGADA, r.DESCRICAO from RESERVA r left join VEICULOS v on v.COD = r.VEICULO "
                                                 "order by r.DATASAIDA desc"),
                                  false);
    if (!c.isEmpty()) FocaControle(edt_cod_pac);
    return c;
}

void TfrmReserva_COMPassag::spbtnPesqPacClick()
{
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    edt_cod_pac->setText(codigo);
    // setText causes no focus change, so the lookup is called directly. Without it the name would
    // stay blank and the patient could not be added.
    edt_cod_pacExit();
    FocaControle(edtCodAcomp);
}

// Offers active vehicles of kind T, so a choice made here also passes the check in
// dbedtCodVeiculoExit. In read-only mode the search opens for consultation, but its result is not
// used.
void TfrmReserva_COMPassag::spbtnPesqVeicClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Descricao"), S("Descricao do Veículo"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("Passageiro"), QStringLiteral("Capacid."), QStringLiteral("C"), 50);
    const QString c = p->Pesquisa(S("Veículos"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                  QStringLiteral("select Cod, Placa, Descricao, Passageiro from VEICULOS "
                                                 "where ativo = 'S' and tipo = 'T' order by descricao"),
                                  false);
    if (c.isEmpty() || SomenteLeitura) return;
    // The code goes to the dataset through grava, which opens the edit if needed.
    // dbedtCodVeiculoExit reads it from there, so the order of these two calls matters.
    grava("VEICULO", c.toLongLong());
    dbedtCodVeiculoExit();
    FocaControle(dbedtCodMotora);
}

void TfrmReserva_COMPassag::spbtnPesqMotorClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Motorista"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select Cod, Nome from MOTORISTA where ativo = 'S' order by nome"), false);
    if (c.isEmpty() || SomenteLeitura) return;
    // Stored first and looked up afterwards, as with the vehicle, because the name is found from
    // the dataset's MOTORISTA field.
    grava("MOTORISTA", c.toLongLong());
    dbedtCodMotoraExit();
    FocaControle(dbedtDtSaida);
}

void TfrmReserva_COMPassag::spbtnPesqEspecClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome da Atividade"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Atividade Profissional"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                  QStringLiteral("select COD, NOME from ATIVIDADESP order by NOME"), false);
    if (c.isEmpty()) return;
    // The change of text alone fills in the specialty's name, through the connection to
    // edt_cod_espChange.
    edt_cod_esp->setText(c);
    FocaControle(msk_hora);
}

void TfrmReserva_COMPassag::spbtnPesqDestClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Destino"), QStringLiteral("E"), 300);
    const QString c = p->Pesquisa(QStringLiteral("Destino"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                  QStringLiteral("select COD, NOME from CENTRALLOCAL order by NOME"), false);
    if (c.isEmpty()) return;
    edt_DestPac->setText(c);
    // Needed here because a code set by the program fires no textEdited and no exit. It also
    // replaces a name typed by hand with the registered one.
    edt_DestPacExit();
    FocaControle(edt_cod_esp);
}

void TfrmReserva_COMPassag::spbtnAcomp_TabClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Acompanhante"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("IDENTIDADE"), QStringLiteral("Identidade"), QStringLiteral("E"), 80);
    p->AdicionaColuna(QStringLiteral("IDADE"), QStringLiteral("Idade"), QStringLiteral("C"), 40);
    const QString c = p->Pesquisa(QStringLiteral("Acompanhantes"), QStringLiteral("COD"), QStringLiteral("NOME"),
                                  QStringLiteral("select COD, NOME, IDENTIDADE, IDADE from TRACOMPANHANTES order by NOME"), false);
    if (c.isEmpty()) return;
    edtCodAcomp->setText(c);
    // Fills in the name, identity and age. The name matters beyond display, as a companion without
    // one is not counted or stored by bt_adicionarClick.
    edtCodAcompExit();
    FocaControle(cboxMotivo);
}

void TfrmReserva_COMPassag::spbtnCriaAcompClick()
{
    // The code in the box is handed over through the shared data module before the form opens; an
    // empty box gives 0. When the focus returns, the FocusIn branch of eventFilter reads the
    // companion again, so corrected data shows at once.
    if (dmConexao) dmConexao->CodigoAcompanhante = edtCodAcomp->text().trimmed().toLongLong();
    TFuncaoConfig::AbreForm(QStringLiteral("frmAcompanhante"), 0, 0, 0);
    if (edtCodAcomp->isEnabled() && edtCodAcomp->isVisible()) FocaControle(edtCodAcomp);
}
