#include "UVisita.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmVisita);

namespace {
const QString kTipoVisita = QStringLiteral("TIPO_VISITA");

DbConnection& conexao() { return dmConexao->SQLConexao; }
} // namespace

TfrmVisita::TfrmVisita(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmVisita"));
    setWindowTitle(QStringLiteral("Cadastro de Visitas"));
    resize(755, height());
    cdsVisita = new TClientDataSet(this, QStringLiteral("cdsVisita"));
    cdsVisita->CommandText = QStringLiteral(
        "select COD, DATA, DOCTO, ESTAB_COD, HORA, OBSV, TIPO_COD, TXMULTA, USUARIO_COD, FISCAL_COD from VSVISITA order by COD");
    cdsVisita->SetKeyFields({QStringLiteral("COD")});
    cdsProcVisita = new TClientDataSet(this, QStringLiteral("cdsProcVisita"));
    cdsProcVisita->CommandText =
        QStringLiteral("select VISITA_COD, ANO, NUMERO, USUARIO_COD from VSPROCESSO2 where VISITA_COD = ?");
    cdsProcVisita->Tag = 3;
    if (dmConexao) cdsProcVisita->SetConnection(&conexao());

    edtCodigo = componente<QLineEdit>(this, "edtCodigo");
    edtCodigo->setMaximumWidth(80);
    Vigilancia::SoDigitos(edtCodigo, 9);
    spbtnPesqVisita = botao<QToolButton>(this, "spbtnPesqVisita", QStringLiteral("..."));
    dbedtCodEstab = componente<QLineEdit>(this, "dbedtCodEstab");
    dbedtCodEstab->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtCodEstab, 9);
    spbtnPesqEstab = botao<QToolButton>(this, "spbtnPesqEstab", QStringLiteral("..."));
    spbtnCriaEstab = botao<QToolButton>(this, "spbtnCriaEstab", QStringLiteral("+"));
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    edtNomeEstab->setReadOnly(true);
    edtNomeEstab->setFocusPolicy(Qt::NoFocus);
    edtNomeEstab->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnFirst->setToolTip(QStringLiteral("Primeiro Registro"));
    btnLast->setToolTip(QStringLiteral("Último Registro"));

    pgcVisita = componente<QTabWidget>(this, "pgcVisita");
    auto* tabGeral = new QWidget(pgcVisita);
    tabGeral->setObjectName(QStringLiteral("tsDadosGerais"));
    pgcVisita->addTab(tabGeral, QStringLiteral("Dados Gerais"));
    dbedtData = componente<QLineEdit>(tabGeral, "dbedtData");
    dbedtHora = componente<QLineEdit>(tabGeral, "dbedtHora");
    dbedtHora->setInputMask(QStringLiteral("00:00;_"));
    dbedtDocto = componente<QLineEdit>(tabGeral, "dbedtDocto");
    dbedtDocto->setMaxLength(15);
    for (QLineEdit* e : {dbedtData, dbedtHora, dbedtDocto}) e->setMaximumWidth(110);
    dbedtFiscal = componente<QLineEdit>(tabGeral, "dbedtFiscal");
    dbedtFiscal->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtFiscal, 9);
    spbtnPesqFiscal = botao<QToolButton>(tabGeral, "spbtnPesqFiscal", QStringLiteral("..."));
    spbtnCriaFiscal = botao<QToolButton>(tabGeral, "spbtnCriaFiscal", QStringLiteral("+"));
    edtNomeFiscal = componente<QLineEdit>(tabGeral, "edtNomeFiscal");
    edtNomeFiscal->setReadOnly(true);
    edtNomeFiscal->setFocusPolicy(Qt::NoFocus);
    cbTipoVisita = componente<QComboBox>(tabGeral, "cbTipoVisita");
    cbTipoVisita->setEditable(false);
    edtAnoProc = componente<QLineEdit>(tabGeral, "edtAnoProc");
    edtNumProc = componente<QLineEdit>(tabGeral, "edtNumProc");
    for (QLineEdit* e : {edtAnoProc, edtNumProc}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMaximumWidth(70);
    }
    spbtnPesqProcesso = botao<QToolButton>(tabGeral, "spbtnPesqProcesso", QStringLiteral("..."));
    spbtnCriaProcesso = botao<QToolButton>(tabGeral, "spbtnCriaProcesso", QStringLiteral("+"));
    dbmmObsv = componente<QPlainTextEdit>(tabGeral, "dbmmObsv");
    dbedtTxMulta = componente<QLineEdit>(tabGeral, "dbedtTxMulta");
    dbedtTxMulta->setMaximumWidth(110);
    Vigilancia::SoDecimal(dbedtTxMulta);
    for (QToolButton* b : {spbtnPesqVisita, spbtnPesqEstab, spbtnCriaEstab, spbtnPesqFiscal, spbtnCriaFiscal,
                           spbtnPesqProcesso, spbtnCriaProcesso})
        b->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* b : {spbtnCriaEstab, spbtnCriaFiscal, spbtnCriaProcesso})
        b->setToolTip(QStringLiteral("Inclusão de Itens de Vulnerabilidade"));

    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* cab = new QHBoxLayout;
    cab->addWidget(rotulo(QStringLiteral("Código:"), edtCodigo, this, QStringLiteral("lblCodigo")));
    cab->addWidget(edtCodigo);
    cab->addWidget(spbtnPesqVisita);
    cab->addWidget(rotulo(QStringLiteral("Estabelecimento:"), dbedtCodEstab, this, QStringLiteral("lblEstab")));
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodEstab, spbtnPesqEstab, spbtnCriaEstab, edtNomeEstab}) cab->addWidget(w);
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) cab->addWidget(b);

    auto* g = new QGridLayout(tabGeral);
    int l = 0;
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        g->addWidget(rotulo(texto, primeiro, tabGeral), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        g->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Data:"), dbedtData, {rotulo(QStringLiteral("Hora:"), dbedtHora, tabGeral), dbedtHora,
                                                rotulo(QStringLiteral("Documento:"), dbedtDocto, tabGeral), dbedtDocto});
    linha(QStringLiteral("Fiscal:"), dbedtFiscal, {spbtnPesqFiscal, spbtnCriaFiscal, edtNomeFiscal});
    linha(QStringLiteral("Tipo de Visita:"), cbTipoVisita, {});
    linha(QStringLiteral("Processo (Ano/Nro):"), edtAnoProc, {new QLabel(QStringLiteral("/"), tabGeral), edtNumProc,
                                                              spbtnPesqProcesso, spbtnCriaProcesso});
    g->addWidget(rotulo(QStringLiteral("Observações:"), dbmmObsv, tabGeral), l, 0, Qt::AlignTop);
    g->addWidget(dbmmObsv, l++, 1);
    auto* multa = new QGroupBox(QStringLiteral(" Multa "), tabGeral);
    auto* hm = new QHBoxLayout(multa);
    hm->addWidget(rotulo(QStringLiteral("Taxa/Multa:"), dbedtTxMulta, multa));
    hm->addWidget(dbedtTxMulta);
    hm->addStretch();
    g->addWidget(multa, l++, 0, 1, 2);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(pgcVisita, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
    setTabOrder(edtCodigo, dbedtCodEstab);
    setTabOrder(dbedtCodEstab, dbedtData);
    setTabOrder(dbedtData, dbedtHora);
    setTabOrder(dbedtHora, dbedtDocto);
    setTabOrder(dbedtDocto, dbedtFiscal);
    setTabOrder(dbedtFiscal, cbTipoVisita);
    setTabOrder(cbTipoVisita, dbmmObsv);
    setTabOrder(dbmmObsv, dbedtTxMulta);
    setTabOrder(dbedtTxMulta, btnGravar);

    DataBinding::bindEdit(dbedtCodEstab, cdsVisita, QStringLiteral("ESTAB_COD"));
    DataBinding::bindEdit(dbedtData, cdsVisita, QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtHora, cdsVisita, QStringLiteral("HORA"));
    DataBinding::bindEdit(dbedtDocto, cdsVisita, QStringLiteral("DOCTO"));
    DataBinding::bindEdit(dbedtFiscal, cdsVisita, QStringLiteral("FISCAL_COD"));
    DataBinding::bindMemo(dbmmObsv, cdsVisita, QStringLiteral("OBSV"));
    DataBinding::bindEdit(dbedtTxMulta, cdsVisita, QStringLiteral("TXMULTA"));
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodigo, dbedtCodEstab, dbedtFiscal}) w->installEventFilter(this);
    connect(cbTipoVisita, &QComboBox::activated, this, [this](int) {
        if (!SomenteLeitura && cdsVisita->Active() && !TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    });
    connect(spbtnPesqVisita, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqVisitaClick);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqEstabClick);
    connect(spbtnCriaEstab, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnPesqFiscal, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqFiscalClick);
    connect(spbtnCriaFiscal, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnPesqProcesso, &QToolButton::clicked, this, &TfrmVisita::spbtnPesqProcessoClick);
    connect(spbtnCriaProcesso, &QToolButton::clicked, this, &TfrmVisita::spbtnCriaProcessoClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmVisita::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmVisita::BtnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmVisita::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { navega(QStringLiteral("F")); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { navega(QStringLiteral("P")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { navega(QStringLiteral("N")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { navega(QStringLiteral("L")); });
}

bool TfrmVisita::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 && watched == edtCodigo) {
            spbtnPesqVisita->click();
            return true;
        }
        if (watched == dbedtCodEstab && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? spbtnPesqEstab : spbtnCriaEstab)->click();
            return true;
        }
        if (watched == dbedtFiscal && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? spbtnPesqFiscal : spbtnCriaFiscal)->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edtCodigo) edtCodigoExit();
        else if (watched == dbedtCodEstab) dbedtCodEstabExit();
        else if (watched == dbedtFiscal) dbedtFiscalExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

qint64 TfrmVisita::codigoVisita() const
{
    return cdsVisita->Active() && !cdsVisita->IsEmpty() ? cdsVisita->FieldByName(QStringLiteral("COD"))->AsLargeInt() : 0;
}

void TfrmVisita::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoConfig::CarregaComboTabNome(kTipoVisita, cbTipoVisita, 0, 3);
    pgcVisita->setCurrentIndex(0);
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsVisita, {btnGravar, btnExcluir});
    if (SomenteLeitura) {
        edtCodigo->setText(cdsVisita->IsEmpty() ? QString() : cdsVisita->FieldByName(QStringLiteral("COD"))->AsString());
        CarregaVisita();
    } else {
        NovaVisita();
    }
}

void TfrmVisita::NovoParaEstabelecimento(int codigoEstabelecimento)
{
    btnGravarClick();
    if (SomenteLeitura || cdsVisita->State() != TDataSetState::dsInsert) return;
    cdsVisita->SetValue(QStringLiteral("ESTAB_COD"), codigoEstabelecimento);
    dbedtCodEstabExit();
}

// The code shown is a forecast: the generator's next value, not taken yet.
void TfrmVisita::NovaVisita()
{
    try {
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    if (SomenteLeitura || !cdsVisita->Active()) return;
    cdsVisita->Cancel();
    const qint64 codigo = TFuncaoGeral::ValorGenerator(QStringLiteral("VSVISITA"), false);
    cdsVisita->Insert();
    cdsVisita->SetValue(QStringLiteral("COD"), codigo);
    cdsVisita->SetValue(QStringLiteral("DATA"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
    cdsVisita->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    edtCodigo->setText(QString::number(codigo));
    edtNomeEstab->clear();
    edtNomeFiscal->clear();
    cbTipoVisita->setCurrentIndex(-1);
    CarregaVisita();
    FocaControle(dbedtCodEstab);
}

void TfrmVisita::btnGravarClick() { NovaVisita(); }

bool TfrmVisita::SalvaPendencias(bool Pergunta)
{
    if (!cdsVisita->Active()) return true;
    // 1.
    if (SomenteLeitura) {
        cdsVisita->Cancel();
        return true;
    }
    // 2.
    const bool filhos = TFuncaoGeral::EmEdicao(cdsProcVisita) || cdsProcVisita->ChangeCount() > 0;
    if (TFuncaoConfig::SemAlteracaoPendente(cdsVisita, QStringLiteral("ESTAB_COD"), metaObject()->className(), SomenteLeitura)
        && (!filhos || cdsVisita->IsEmpty()))
        return true;
    // 3.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        BtnCancelarClick();
        return true;
    }
    // 4.
    if (edtNomeEstab->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento inválido"), dbedtCodEstab);
        return false;
    }
    if (cbTipoVisita->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de visita inválido"), cbTipoVisita);
        return false;
    }
    if (!cdsVisita->FieldByName(QStringLiteral("DATA"))->AsDate().isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), dbedtData);
        return false;
    }
    return grava();
}

// The visit and its process link in one transaction. A new visit takes its
// code from the generator now; when that is not the code shown (another
// workstation took it), the link follows the new code and the user is told.
bool TfrmVisita::grava()
{
    if (TFuncaoGeral::EmEdicao(cdsVisita)) {
        cdsVisita->SetValue(QStringLiteral("TIPO_COD"),
                            qMax(0, TFuncaoConfig::CampoTabNome(kTipoVisita, cbTipoVisita->currentText(), QStringLiteral("Seq"))));
    }
    const bool nova = cdsVisita->State() == TDataSetState::dsInsert || cdsVisita->UpdateStatus() == TUpdateStatus::usInserted;
    const qint64 mostrado = codigoVisita();
    qint64 codigo = mostrado;
    try {
        if (nova) codigo = TFuncaoGeral::ValorGenerator(QStringLiteral("VSVISITA"), true);
        if (codigo != mostrado) preencheVisita(QStringLiteral("COD"), codigo);
        cdsVisita->CheckBrowseMode();
        if (!edtAnoProc->text().isEmpty()) cdsProcVisita->CheckBrowseMode();
        else cdsProcVisita->Cancel();
        if (codigo != mostrado && cdsProcVisita->Active() && !cdsProcVisita->IsEmpty()) {
            cdsProcVisita->Edit();
            cdsProcVisita->SetValue(QStringLiteral("VISITA_COD"), codigo);
            cdsProcVisita->Post();
        }
        QList<TClientDataSet*> lista{cdsVisita};
        if (cdsProcVisita->Active()) lista << cdsProcVisita;
        QString erro;
        bool falhou = false;
        auto guarda = [&](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
            erro = e.message();
            falhou = true;
        };
        for (TClientDataSet* ds : lista) ds->OnReconcileError = guarda;
        const int erros = TClientDataSet::ApplyUpdates(lista);
        for (TClientDataSet* ds : lista) ds->OnReconcileError = nullptr;
        if (erros != 0) {
            if (falhou) registraErro(codigo, erro);
            TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
            return false;
        }
    } catch (const DbError& e) {
        registraErro(codigo, e.message());
        TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
        return false;
    }
    if (codigo != mostrado) {
        edtCodigo->setText(QString::number(codigo));
        TFuncaoGeral::Mensagem(QStringLiteral("O código %1 já foi usado por outro usuário. A visita foi gravada com o código %2.")
                                   .arg(mostrado)
                                   .arg(codigo));
    }
    return true;
}

// The error record of the workstation, written anew for each error.
void TfrmVisita::registraErro(qint64 codigo, const QString& mensagem)
{
    QDir().mkpath(TConfigLocal::LogFolder());
    QFile f(QDir(TConfigLocal::LogFolder()).filePath(QStringLiteral("LogErro.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QTextStream s(&f);
    s << QLocale().toString(QTime::currentTime(), QLocale::LongFormat) << " Erro em post da tabela estab código " << codigo << '\n'
      << mensagem << '\n';
}

void TfrmVisita::preencheVisita(const QString& campo, const QVariant& valor)
{
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    cdsVisita->SetValue(campo, valor);
}

void TfrmVisita::BtnCancelarClick()
{
    cdsVisita->Cancel();
    cdsVisita->CancelUpdates();
    cdsProcVisita->Cancel();
    cdsProcVisita->CancelUpdates();
    btnGravarClick();
}

// The visit with what hangs from it: unpaid charges, documents with their
// lists and the process link, all or nothing.
void TfrmVisita::btnExcluirClick()
{
    if (SomenteLeitura || edtCodigo->text().trimmed().isEmpty() || !cdsVisita->Active()) return;
    if (cdsVisita->State() == TDataSetState::dsInsert) return;
    const qint64 codigo = codigoVisita();
    try {
        if (!conexao().select(QStringLiteral("select c.dtpgto from vscobr c where c.dtpgto is not null and c.VsAlvara = ?"), {codigo})
                 .isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Existem irregularidades pagas, impossivel excluir"));
            return;
        }
    } catch (const DbError&) {
        return;
    }
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    cdsVisita->Cancel();
    try {
        auto tr = conexao().startTransaction();
        // A charge paid since the question still refuses.
        if (!tr->select(QStringLiteral("select 1 from VSCOBR where VSALVARA = ? and DTPGTO is not null"), {codigo}).isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Existem irregularidades pagas, impossivel excluir"));
            return;
        }
        for (const char* sql :
             {"delete from VSCOBR where VSALVARA = ?",
              "delete from VSAPREENSAO where VISITA2_COD in (select COD from VSVISITA2 where VISITA_COD = ?)",
              "delete from VSIRREGUL where VISITA2_COD in (select COD from VSVISITA2 where VISITA_COD = ?)",
              "delete from VSVISITA2 where VISITA_COD = ?", "delete from VSPROCESSO2 where VISITA_COD = ?",
              "delete from VSVISITA where COD = ?"})
            tr->execute(QLatin1String(sql), {codigo});
        tr->commit();
    } catch (const DbError& e) {
        registraErro(codigo, e.message());
        TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
        return;
    }
    cdsVisita->Refresh();
    BtnCancelarClick();
}

void TfrmVisita::navega(const QString& letra)
{
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsVisita, letra, true);
    edtCodigo->setText(cdsVisita->IsEmpty() ? QString() : cdsVisita->FieldByName(QStringLiteral("COD"))->AsString());
    CarregaVisita();
}

void TfrmVisita::localiza(qint64 codigo)
{
    cdsVisita->Cancel();
    if (codigo > 0 && cdsVisita->Locate(QStringLiteral("COD"), codigo)) {
        edtCodigo->setText(QString::number(codigo));
        CarregaVisita();
    } else {
        NovaVisita();
    }
}

void TfrmVisita::edtCodigoExit()
{
    const qint64 codigo = edtCodigo->text().trimmed().toLongLong();
    if (cdsVisita->State() == TDataSetState::dsInsert && codigo == codigoVisita()) return;
    if (!cdsVisita->IsEmpty() && cdsVisita->State() == TDataSetState::dsBrowse && codigo == codigoVisita()) return;
    try {
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    localiza(codigo);
}

void TfrmVisita::spbtnPesqVisitaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("CodVisita"), QStringLiteral("Visita"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("CodEstab"), QStringLiteral("Estabel."), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 220);
    const QString c = p->Pesquisa(QStringLiteral("Visitas"), QStringLiteral("CodVisita"), QStringLiteral("Nome"),
                                  QStringLiteral("Select vi.cod as CodVisita, es.cod as CodEstab, es.nfantasia as Nome from vsvisita vi"
                                                 " inner join estab es on es.cod = vi.estab_cod order by vi.cod"),
                                  false);
    if (c.isEmpty()) return;
    try {
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    localiza(c.toLongLong());
}

void TfrmVisita::dbedtCodEstabExit()
{
    edtNomeEstab->clear();
    const QString c = cdsVisita->Active() ? cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->AsString().trimmed() : QString();
    if (c.isEmpty()) return;
    QVector<QVariantList> r;
    try {
        r = conexao().select(QStringLiteral("select nfantasia, dtfim from estab where cod = ?"), {c.toLongLong()});
    } catch (const DbError&) {
        return;
    }
    if (r.isEmpty()) return;
    if (!r.first().value(1).isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento desativado. Verifique a Data de Fim das Atividades. [")
                               + r.first().value(0).toString() + QStringLiteral("]"));
        if (!SomenteLeitura) preencheVisita(QStringLiteral("ESTAB_COD"), QVariant());
        FocaControle(dbedtCodEstab);
        return;
    }
    edtNomeEstab->setText(r.first().value(0).toString());
    edtAnoProc->clear();
    edtNumProc->clear();
    if (cdsProcVisita->Active() && !cdsProcVisita->IsEmpty()) {
        edtAnoProc->setText(cdsProcVisita->FieldByName(QStringLiteral("ANO"))->AsString());
        edtNumProc->setText(cdsProcVisita->FieldByName(QStringLiteral("NUMERO"))->AsString());
    }
}

void TfrmVisita::dbedtFiscalExit()
{
    edtNomeFiscal->clear();
    const QString c = cdsVisita->Active() ? cdsVisita->FieldByName(QStringLiteral("FISCAL_COD"))->AsString().trimmed() : QString();
    if (c.isEmpty()) return;
    try {
        const auto r = conexao().select(QStringLiteral("Select nome, Matricula from funcionarios where cod = ?"), {c.toLongLong()});
        if (!r.isEmpty()) edtNomeFiscal->setText(r.first().value(0).toString());
    } catch (const DbError&) {
    }
}

void TfrmVisita::spbtnPesqEstabClick()
{
    if (SomenteLeitura) return;
    TfrmPesqEstabelec p(this);
    const QString c = p.Pesquisa();
    if (c.isEmpty()) return;
    preencheVisita(QStringLiteral("ESTAB_COD"), c.toInt());
    dbedtCodEstabExit();
    FocaControle(dbedtData);
}

void TfrmVisita::spbtnPesqFiscalClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Fiscal"), QStringLiteral("E"), 230);
    p->AdicionaColuna(QStringLiteral("Matricula"), QStringLiteral("Matricula"), QStringLiteral("E"), 80);
    const QString c = p->Pesquisa(QStringLiteral("Fiscal"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select distinct Cod, Nome, Matricula from FUNCIONARIOS order by nome"), false);
    if (c.isEmpty()) return;
    preencheVisita(QStringLiteral("FISCAL_COD"), c.toLongLong());
    dbedtFiscalExit();
    FocaControle(cbTipoVisita);
}

void TfrmVisita::spbtnPesqProcessoClick()
{
    if (SomenteLeitura) return;
    const QString estab = cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->AsString().trimmed();
    if (estab.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento deve ser preenchido para pesquisar processo"), dbedtCodEstab);
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Numero"), QStringLiteral("Número"), QStringLiteral("C"), 70);
    p->AdicionaColuna(QStringLiteral("DtInic"), QStringLiteral("Início"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Status do Processo"), QStringLiteral("E"), 150);
    // The key carries the year with the number: numbers of two years may meet.
    p->Parametros = {estab.toLongLong()};
    const QString chave = p->Pesquisa(
        QStringLiteral("Processo"), QStringLiteral("Chave"), QStringLiteral("Nome"),
        QStringLiteral("Select pr.ano || '/' || pr.numero as Chave, pr.ano, pr.numero, pr.dtinic, tn.nome from vsprocesso pr"
                       " left join tab_nome tn on tn.seq = pr.status where pr.estab_cod = ? order by pr.dtinic desc"),
        false);
    const QStringList partes = chave.split(QLatin1Char('/'));
    if (partes.size() != 2) return;
    if (!cdsProcVisita->Active()) abreFilhos(codigoVisita());
    if (cdsProcVisita->IsEmpty()) cdsProcVisita->Insert();
    else if (!TFuncaoGeral::EmEdicao(cdsProcVisita)) cdsProcVisita->Edit();
    cdsProcVisita->SetValue(QStringLiteral("ANO"), partes[0].toInt());
    cdsProcVisita->SetValue(QStringLiteral("NUMERO"), partes[1].toInt());
    cdsProcVisita->SetValue(QStringLiteral("VISITA_COD"), codigoVisita());
    cdsProcVisita->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    edtAnoProc->setText(partes[0]);
    edtNumProc->setText(partes[1]);
    if (!TFuncaoGeral::EmEdicao(cdsVisita)) cdsVisita->Edit();
    FocaControle(dbmmObsv);
}

void TfrmVisita::spbtnCriaProcessoClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmProcesso"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
    const QString estab = cdsVisita->FieldByName(QStringLiteral("ESTAB_COD"))->AsString().trimmed();
    if (auto* janela = dynamic_cast<IRecebeEstabelecimento*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmProcesso"))))
        janela->NovoParaEstabelecimento(estab.toInt());
}

void TfrmVisita::abreFilhos(qint64 codigo)
{
    cdsProcVisita->Close();
    cdsProcVisita->SetParams({codigo});
    cdsProcVisita->Open();
}

void TfrmVisita::CarregaVisita()
{
    if (edtCodigo->text().trimmed().isEmpty() || !cdsVisita->Active()) return;
    try {
        abreFilhos(codigoVisita());
    } catch (const DbError&) {
        return;
    }
    edtAnoProc->clear();
    edtNumProc->clear();
    dbedtCodEstabExit();
    dbedtFiscalExit();
    const QString seq = cdsVisita->FieldByName(QStringLiteral("TIPO_COD"))->AsString();
    if (seq.isEmpty() || seq == QLatin1String("0")) cbTipoVisita->setCurrentIndex(-1);
    else TFuncaoConfig::SelecionaComboTabNome(cbTipoVisita, kTipoVisita, seq, QString());
}
