#include "UconsultaLogEmail.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UEnvioEmail.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConsultaLogEmail);

TfrmConsultaLogEmail::TfrmConsultaLogEmail(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConsultaLogEmail"));
    setWindowTitle(QStringLiteral("Consulta Log Email"));
    resize(860, 520);

    auto* filtros = new QGroupBox(this);
    edtDataInicial = componente<QDateEdit>(filtros, "edtDataInicial");
    edtDataFinal = componente<QDateEdit>(filtros, "edtDataFinal");
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cmbEnviado = componente<QComboBox>(filtros, "cmbEnviado");
    cmbEnviado->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Nao")});
    btnConsultar = botao<QPushButton>(filtros, "btnConsultar", QStringLiteral("Consultar"));
    auto* gf = new QGridLayout(filtros);
    gf->addWidget(rotulo(QStringLiteral("Data Inicial:"), edtDataInicial, filtros), 0, 0);
    gf->addWidget(edtDataInicial, 0, 1);
    gf->addWidget(rotulo(QStringLiteral("Data Final:"), edtDataFinal, filtros), 0, 2);
    gf->addWidget(edtDataFinal, 0, 3);
    gf->addWidget(rotulo(QStringLiteral("Enviado.:"), cmbEnviado, filtros), 0, 4);
    gf->addWidget(cmbEnviado, 0, 5);
    gf->addWidget(btnConsultar, 0, 6);

    grdLOG = componente<QTableWidget>(this, "grdLOG");
    grdLOG->setColumnCount(7);
    grdLOG->setHorizontalHeaderLabels({QStringLiteral("Marca"), QStringLiteral("Seq"), QStringLiteral("Enviado"),
                                       QStringLiteral("Usuário"), QStringLiteral("Data"), QStringLiteral("Destinatario"),
                                       QStringLiteral("Assunto")});
    grdLOG->setColumnHidden(colSeq, true);
    grdLOG->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLOG->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLOG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLOG->horizontalHeader()->setStretchLastSection(true);
    grdLOG->setColumnWidth(colMarca, 50);
    grdLOG->setColumnWidth(colData, 130);
    grdLOG->setColumnWidth(colDestinatario, 200);
    edtTotal = componente<QLineEdit>(this, "edtTotal");
    edtTotal->setReadOnly(true);
    edtTotal->setMaximumWidth(80);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    bbtnReenviar = botao<QPushButton>(this, "bbtnReenviar", QStringLiteral("Reenviar"));
    btnDeletar = botao<QPushButton>(this, "btnDeletar", QStringLiteral("Excluir"));
    btnTodos = botao<QPushButton>(this, "btnTodos", QStringLiteral("Todos"));
    btnTodos->setToolTip(QStringLiteral("Marca/Desmarca todos registros"));
    btnMarcar = botao<QPushButton>(this, "btnMarcar", QStringLiteral("Marcar"));
    btnMarcar->setToolTip(QStringLiteral("Marca/Desmarca registros"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    pbProgresso = componente<QProgressBar>(this, "pbProgresso");
    pbProgresso->setValue(0);

    auto* l = new QVBoxLayout(this);
    l->addWidget(filtros);
    l->addWidget(grdLOG, 1);
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) nav->addWidget(b);
    nav->addStretch();
    nav->addWidget(rotulo(QStringLiteral("Total Registros"), edtTotal, this));
    nav->addWidget(edtTotal);
    l->addLayout(nav);
    l->addWidget(pbProgresso);
    l->addLayout(linhaDeBotoes({bbtnReenviar, btnDeletar, btnTodos, btnMarcar, btnFechar}));

    connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(grdLOG, &QTableWidget::cellDoubleClicked, this, [this] { grdLOGDblClick(); });
    // Space or a click on the mark ticks it, as the button does.
    connect(grdLOG, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_montando || it->column() != colMarca) return;
        const int r = it->row();
        if (r < 0 || r >= m_linhas.size()) return;
        const bool marcado = it->checkState() == Qt::Checked;
        if (marcado != Marcado(r)) alternaMarca(r);
    });
    connect(btnMarcar, &QPushButton::clicked, this, [this] { btnMarcarClick(); });
    connect(btnTodos, &QPushButton::clicked, this, [this] { btnTodosClick(); });
    connect(btnDeletar, &QPushButton::clicked, this, [this] { btnDeletarClick(); });
    connect(bbtnReenviar, &QPushButton::clicked, this, [this] { bbtnReenviarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    auto vai = [this](int linha) {
        if (grdLOG->rowCount() == 0) return;
        grdLOG->setCurrentCell(std::clamp(linha, 0, grdLOG->rowCount() - 1), colEnviado);
    };
    connect(btnFirst, &QPushButton::clicked, this, [vai] { vai(0); });
    connect(btnPrior, &QPushButton::clicked, this, [this, vai] { vai(grdLOG->currentRow() - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this, vai] { vai(grdLOG->currentRow() + 1); });
    connect(btnLast, &QPushButton::clicked, this, [this, vai] { vai(grdLOG->rowCount() - 1); });
}

void TfrmConsultaLogEmail::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    const QDate hoje = QDate::currentDate();
    edtDataFinal->setDate(hoje);
    edtDataInicial->setDate(hoje.addDays(-15));
    cmbEnviado->setCurrentIndex(0);
    btnConsultarClick();
}

void TfrmConsultaLogEmail::btnConsultarClick()
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    if (!TFuncaoGeral::ValidaPeriodo(edtDataInicial->date().toString(formato), edtDataFinal->date().toString(formato), false, true))
        return;
    QString sql = QStringLiteral(
        "SELECT E.COD, E.ENVIADO, coalesce(U.NOME, cast(E.USUARIO as varchar(20))), E.DATA_ENVIO, E.DESTINATARIO, E.ASSUNTO, "
        "E.CORPO, E.CODPESSOA FROM EMAIL_LOG E LEFT JOIN USUARIOS U ON U.CODIGO = E.USUARIO "
        "WHERE E.DATA_ENVIO BETWEEN ? AND ?");
    QVariantList params{QDateTime(edtDataInicial->date(), QTime(0, 0, 0)), QDateTime(edtDataFinal->date(), QTime(23, 59, 59))};
    if (cmbEnviado->currentIndex() == 1) sql += QStringLiteral(" AND E.ENVIADO = 'S'");
    else if (cmbEnviado->currentIndex() == 2) sql += QStringLiteral(" AND E.ENVIADO = 'N'");
    sql += QStringLiteral(" ORDER BY E.DATA_ENVIO DESC, E.COD DESC");
    const QVector<QVariantList> linhas = dmConexao->SQLConexao.select(sql, params);
    m_montando = true;
    grdLOG->setRowCount(0);
    m_linhas.clear();
    grdLOG->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantList& v = linhas[r];
        TLinha l;
        l.Cod = v.value(0).toLongLong();
        l.Destinatario = v.value(4).toString();
        l.Assunto = v.value(5).toString();
        l.Corpo = v.value(6).toString();
        l.TemPessoa = !v.value(7).isNull();
        l.Pessoa = v.value(7).toLongLong();
        m_linhas << l;
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Unchecked);
        grdLOG->setItem(r, colMarca, marca);
        const QStringList celulas{QString::number(l.Cod), v.value(1).toString(), v.value(2).toString(),
                                  v.value(3).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), l.Destinatario,
                                  l.Assunto};
        for (int c = 0; c < celulas.size(); ++c) grdLOG->setItem(r, c + 1, new QTableWidgetItem(celulas[c]));
    }
    m_montando = false;
    edtTotal->setText(QString::number(linhas.size()));
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum LOG registrado para este filtro"));
        return;
    }
    grdLOG->setCurrentCell(0, colEnviado);
}

bool TfrmConsultaLogEmail::Marcado(int linha) const
{
    return linha >= 0 && linha < m_linhas.size() && m_linhas[linha].Flag == QLatin1String("S");
}

void TfrmConsultaLogEmail::alternaMarca(int linha)
{
    if (linha < 0 || linha >= m_linhas.size()) return;
    QString& f = m_linhas[linha].Flag;
    f = f == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    mostraMarca(linha);
}

void TfrmConsultaLogEmail::mostraMarca(int linha)
{
    if (QTableWidgetItem* it = grdLOG->item(linha, colMarca)) {
        m_montando = true;
        it->setCheckState(Marcado(linha) ? Qt::Checked : Qt::Unchecked);
        m_montando = false;
    }
}

void TfrmConsultaLogEmail::grdLOGDblClick() { alternaMarca(grdLOG->currentRow()); }
void TfrmConsultaLogEmail::btnMarcarClick() { alternaMarca(grdLOG->currentRow()); }

void TfrmConsultaLogEmail::btnTodosClick()
{
    for (int r = 0; r < m_linhas.size(); ++r) alternaMarca(r);
}

void TfrmConsultaLogEmail::btnDeletarClick()
{
    if (m_linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem registros para excluir!"));
        return;
    }
    if (!Marcado(grdLOG->currentRow())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione o(s) email(s) para excluir."));
        return;
    }
    auto tr = dmConexao->SQLConexao.startTransaction();
    for (const TLinha& l : m_linhas)
        if (l.Flag == QLatin1String("S")) tr->execute(QStringLiteral("DELETE FROM EMAIL_LOG WHERE COD = ?"), {l.Cod});
    tr->commit();
    TFuncaoGeral::Mensagem(QStringLiteral("Registros excluidos com sucesso!"));
    btnConsultarClick();
}

void TfrmConsultaLogEmail::bbtnReenviarClick()
{
    if (!Marcado(grdLOG->currentRow())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione o(s) email(s) para reenvio."));
        return;
    }
    const TConfigEmail config = EnvioEmail::LeConfig();
    if (!config.Existe) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pbProgresso->setMaximum(int(m_linhas.size()));
    pbProgresso->setValue(0);
    QPlainTextEdit corpo;
    int falhas = 0;
    bool interrompido = false;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLinha& l = m_linhas[r];
        if (l.Flag == QLatin1String("S")) {
            const TResultadoEmail res = EnvioEmail::Envia(config, {l.Destinatario}, l.Assunto, l.Corpo);
            corpo.setPlainText(l.Corpo);
            GravaLogEmail(&corpo, res.Enviado(), l.Destinatario, l.TemPessoa ? QString::number(l.Pessoa) : QString(),
                          l.Assunto, res.Enviado() ? QString() : res.Erro);
            if (res.Resultado == TSmtpClient::FalhaConexao) {
                QApplication::restoreOverrideCursor();
                TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível conectar ao servidor SMTP: ") + res.Erro);
                interrompido = true;
                break;
            }
            if (!res.Enviado()) {
                ++falhas;
                TFuncaoGeral::Mensagem(QStringLiteral("Falha no envio do email: ") + res.Erro);
            }
            TFuncaoGeral::Mensagem(res.Enviado() ? QStringLiteral("Email de agendamento enviado ao paciente!")
                                                 : QStringLiteral("Email não enviado"));
        }
        pbProgresso->setValue(r + 1);
    }
    if (interrompido) {
        pbProgresso->setValue(0);
        btnConsultarClick();
        return;
    }
    if (falhas == 0) TFuncaoGeral::Mensagem(QStringLiteral("Email(s) reenviados com sucesso!"));
    else TFuncaoGeral::Mensagem(QString::number(falhas) + QStringLiteral(" email(s) não foram reenviados."));
    pbProgresso->setValue(0);
    btnConsultarClick();
    QApplication::restoreOverrideCursor();
}

void TfrmConsultaLogEmail::btnFecharClick() { fechaJanela(); }
